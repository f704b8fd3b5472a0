-- Observatory, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_03.png", X = 740, Y = 506, Width = 68, Height = 63 },  -- moved book
   { Name = "diff_2", Image = "df_observatory/diff_02.png", X = 888, Y = 497, Width = 51, Height = 72 },  -- moved quill
   { Name = "diff_3", Image = "df_observatory/diff_09.png", X = 747, Y = 632, Width = 56, Height = 58 },  -- moved medal
   { Name = "diff_4", Image = "df_observatory/diff_10.png", X = 878, Y = 317, Width = 51, Height = 59 },  -- removed pocket_watch
   { Name = "diff_5", Image = "df_observatory/diff_12.png", X = 649, Y = 485, Width = 49, Height = 42 },  -- added butterfly
   { Name = "diff_6", Image = "df_observatory/diff_13.png", X = 577, Y = 684, Width = 41, Height = 48 },  -- added seashell
   { Name = "diff_7", Image = "df_observatory/diff_14.png", X = 819, Y = 526, Width = 40, Height = 43 },  -- added ball
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
