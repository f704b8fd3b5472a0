-- Observatory, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_02.png", X = 806, Y = 503, Width = 85, Height = 68 },  -- moved magnifier
   { Name = "diff_2", Image = "df_observatory/diff_09.png", X = 649, Y = 634, Width = 82, Height = 48 },  -- moved teapot
   { Name = "diff_3", Image = "df_observatory/diff_04.png", X = 814, Y = 708, Width = 80, Height = 25 },  -- removed ruler
   { Name = "diff_4", Image = "df_observatory/diff_10.png", X = 928, Y = 255, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_5", Image = "df_observatory/diff_11.png", X = 577, Y = 684, Width = 41, Height = 47 },  -- added seashell
   { Name = "diff_6", Image = "df_observatory/diff_14.png", X = 935, Y = 334, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_7", Image = "df_observatory/diff_03.png", X = 696, Y = 575, Width = 91, Height = 46 },  -- moved hat
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
