-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_05.png", X = 536, Y = 575, Width = 49, Height = 44 },  -- recoloured mug
   { Name = "diff_2", Image = "df_boatyard/diff_06.png", X = 604, Y = 132, Width = 45, Height = 52 },  -- recoloured horseshoe
   { Name = "diff_3", Image = "df_boatyard/diff_02.png", X = 734, Y = 313, Width = 43, Height = 54 },  -- removed buoy
   { Name = "diff_4", Image = "df_boatyard/diff_12.png", X = 894, Y = 519, Width = 60, Height = 66 },  -- recoloured anchor
   { Name = "diff_5", Image = "df_boatyard/diff_01.png", X = 800, Y = 311, Width = 60, Height = 56 },  -- recoloured toy_boat
   { Name = "diff_6", Image = "df_boatyard/diff_13.png", X = 727, Y = 387, Width = 38, Height = 65 },  -- added balloon
   { Name = "diff_7", Image = "df_boatyard/diff_11.png", X = 653, Y = 318, Width = 65, Height = 51 },  -- mirrored screwdriver
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
