-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_10.png", X = 810, Y = 610, Width = 35, Height = 81 },  -- removed broom
   { Name = "diff_2", Image = "df_lighthouse/diff_07.png", X = 572, Y = 504, Width = 57, Height = 63 },  -- recoloured anchor
   { Name = "diff_3", Image = "df_lighthouse/diff_13.png", X = 846, Y = 223, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_lighthouse/diff_01.png", X = 902, Y = 674, Width = 61, Height = 61 },  -- recoloured scarf
   { Name = "diff_5", Image = "df_lighthouse/diff_12.png", X = 576, Y = 681, Width = 42, Height = 39 },  -- added apple
   { Name = "diff_6", Image = "df_lighthouse/diff_06.png", X = 607, Y = 425, Width = 58, Height = 33 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_lighthouse/diff_05.png", X = 635, Y = 510, Width = 46, Height = 58 },  -- recoloured pocket_watch
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
