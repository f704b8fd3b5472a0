-- Observatory, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_06.png", X = 666, Y = 637, Width = 65, Height = 47 },  -- recoloured teapot
   { Name = "diff_2", Image = "df_observatory/diff_03.png", X = 765, Y = 635, Width = 38, Height = 57 },  -- removed medal
   { Name = "diff_3", Image = "df_observatory/diff_10.png", X = 752, Y = 414, Width = 49, Height = 42 },  -- added butterfly
   { Name = "diff_4", Image = "df_observatory/diff_02.png", X = 806, Y = 503, Width = 198, Height = 68 },  -- moved magnifier
   { Name = "diff_5", Image = "df_observatory/diff_08.png", X = 917, Y = 672, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_6", Image = "df_observatory/diff_12.png", X = 935, Y = 335, Width = 41, Height = 41 },  -- added ball
   { Name = "diff_7", Image = "df_observatory/diff_14.png", X = 831, Y = 330, Width = 41, Height = 46 },  -- added seashell
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
