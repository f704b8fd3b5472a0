-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_10.png", X = 889, Y = 656, Width = 34, Height = 74 },  -- removed bottle
   { Name = "diff_2", Image = "df_boatyard/diff_03.png", X = 732, Y = 300, Width = 54, Height = 68 },  -- grown buoy
   { Name = "diff_3", Image = "df_boatyard/diff_11.png", X = 922, Y = 321, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_4", Image = "df_boatyard/diff_09.png", X = 544, Y = 323, Width = 95, Height = 44 },  -- moved rope
   { Name = "diff_5", Image = "df_boatyard/diff_14.png", X = 595, Y = 427, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_6", Image = "df_boatyard/diff_05.png", X = 894, Y = 501, Width = 60, Height = 66 },  -- recoloured anchor
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
