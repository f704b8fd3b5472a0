-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_02.png", X = 734, Y = 313, Width = 43, Height = 54 },  -- removed buoy
   { Name = "diff_2", Image = "df_boatyard/diff_12.png", X = 894, Y = 519, Width = 60, Height = 66 },  -- recoloured anchor
   { Name = "diff_3", Image = "df_boatyard/diff_13.png", X = 727, Y = 387, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_boatyard/diff_01.png", X = 800, Y = 311, Width = 60, Height = 56 },  -- recoloured toy_boat
   { Name = "diff_5", Image = "df_boatyard/diff_07.png", X = 685, Y = 515, Width = 51, Height = 52 },  -- recoloured ship_compass
   { Name = "diff_6", Image = "df_boatyard/diff_10.png", X = 653, Y = 318, Width = 65, Height = 51 },  -- mirrored screwdriver
   { Name = "diff_7", Image = "df_boatyard/diff_08.png", X = 586, Y = 575, Width = 70, Height = 23 },  -- removed ruler
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
