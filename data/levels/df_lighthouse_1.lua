-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_09.png", X = 956, Y = 373, Width = 55, Height = 82 },  -- moved broom
   { Name = "diff_2", Image = "df_lighthouse/diff_02.png", X = 895, Y = 520, Width = 53, Height = 66 },  -- removed bucket
   { Name = "diff_3", Image = "df_lighthouse/diff_11.png", X = 832, Y = 471, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_lighthouse/diff_03.png", X = 810, Y = 611, Width = 46, Height = 80 },  -- grown candle
   { Name = "diff_5", Image = "df_lighthouse/diff_07.png", X = 873, Y = 384, Width = 72, Height = 72 },  -- recoloured ship_wheel
   { Name = "diff_6", Image = "df_lighthouse/diff_13.png", X = 617, Y = 271, Width = 50, Height = 44 },  -- added butterfly
   { Name = "diff_7", Image = "df_lighthouse/diff_04.png", X = 572, Y = 503, Width = 57, Height = 64 },  -- removed anchor
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
