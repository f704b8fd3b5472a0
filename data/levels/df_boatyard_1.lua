-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_08.png", X = 710, Y = 313, Width = 66, Height = 54 },  -- moved buoy
   { Name = "diff_2", Image = "df_boatyard/diff_09.png", X = 707, Y = 618, Width = 91, Height = 92 },  -- grown ship_wheel
   { Name = "diff_3", Image = "df_boatyard/diff_06.png", X = 889, Y = 663, Width = 32, Height = 63 },  -- recoloured bottle
   { Name = "diff_4", Image = "df_boatyard/diff_04.png", X = 894, Y = 501, Width = 84, Height = 66 },  -- moved anchor
   { Name = "diff_5", Image = "df_boatyard/diff_10.png", X = 635, Y = 663, Width = 60, Height = 74 },  -- moved axe
   { Name = "diff_6", Image = "df_boatyard/diff_03.png", X = 601, Y = 119, Width = 55, Height = 64 },  -- grown horseshoe
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
