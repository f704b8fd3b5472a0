-- Observatory, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_02.png", X = 806, Y = 503, Width = 84, Height = 68 },  -- moved magnifier
   { Name = "diff_2", Image = "df_observatory/diff_03.png", X = 765, Y = 635, Width = 56, Height = 57 },  -- moved medal
   { Name = "diff_3", Image = "df_observatory/diff_08.png", X = 667, Y = 635, Width = 81, Height = 49 },  -- moved teapot
   { Name = "diff_4", Image = "df_observatory/diff_10.png", X = 917, Y = 672, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_5", Image = "df_observatory/diff_11.png", X = 752, Y = 414, Width = 49, Height = 42 },  -- added butterfly
   { Name = "diff_6", Image = "df_observatory/diff_04.png", X = 597, Y = 572, Width = 59, Height = 33 },  -- removed glasses
   { Name = "diff_7", Image = "df_observatory/diff_13.png", X = 609, Y = 640, Width = 35, Height = 41 },  -- added ladybird
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
