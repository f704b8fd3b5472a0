-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_03.png", X = 893, Y = 503, Width = 65, Height = 84 },  -- grown bucket
   { Name = "diff_2", Image = "df_lighthouse/diff_06.png", X = 874, Y = 390, Width = 70, Height = 65 },  -- mirrored oiler
   { Name = "diff_3", Image = "df_lighthouse/diff_08.png", X = 572, Y = 503, Width = 80, Height = 64 },  -- moved anchor
   { Name = "diff_4", Image = "df_lighthouse/diff_02.png", X = 955, Y = 391, Width = 59, Height = 64 },  -- moved candle
   { Name = "diff_5", Image = "df_lighthouse/diff_04.png", X = 574, Y = 591, Width = 80, Height = 33 },  -- moved glasses
   { Name = "diff_6", Image = "df_lighthouse/diff_12.png", X = 806, Y = 229, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_7", Image = "df_lighthouse/diff_11.png", X = 617, Y = 271, Width = 50, Height = 44 },  -- added butterfly
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
