-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_08.png", X = 733, Y = 675, Width = 56, Height = 60 },  -- removed wrench
   { Name = "diff_2", Image = "df_lighthouse/diff_01.png", X = 937, Y = 665, Width = 61, Height = 61 },  -- recoloured scarf
   { Name = "diff_3", Image = "df_lighthouse/diff_10.png", X = 612, Y = 404, Width = 48, Height = 46 },  -- removed sea_star
   { Name = "diff_4", Image = "df_lighthouse/diff_12.png", X = 579, Y = 652, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_lighthouse/diff_14.png", X = 867, Y = 676, Width = 54, Height = 42 },  -- added feather
   { Name = "diff_6", Image = "df_lighthouse/diff_06.png", X = 595, Y = 591, Width = 59, Height = 33 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_lighthouse/diff_05.png", X = 635, Y = 510, Width = 46, Height = 58 },  -- recoloured pocket_watch
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
