-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_14.png", X = 869, Y = 236, Width = 50, Height = 44 },  -- added butterfly
   { Name = "diff_2", Image = "df_lighthouse/diff_13.png", X = 937, Y = 672, Width = 55, Height = 41 },  -- added snail
   { Name = "diff_3", Image = "df_lighthouse/diff_09.png", X = 849, Y = 670, Width = 53, Height = 41 },  -- added bird
   { Name = "diff_4", Image = "df_lighthouse/diff_11.png", X = 779, Y = 653, Width = 42, Height = 39 },  -- added apple
   { Name = "diff_5", Image = "df_lighthouse/diff_05.png", X = 956, Y = 394, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_6", Image = "df_lighthouse/diff_01.png", X = 548, Y = 589, Width = 59, Height = 33 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_lighthouse/diff_07.png", X = 635, Y = 512, Width = 50, Height = 58 },  -- recoloured pocket_watch
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
