-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_08.png", X = 659, Y = 314, Width = 51, Height = 52 },  -- removed ship_compass
   { Name = "diff_2", Image = "df_boatyard/diff_03.png", X = 732, Y = 300, Width = 54, Height = 63 },  -- grown buoy
   { Name = "diff_3", Image = "df_boatyard/diff_11.png", X = 889, Y = 663, Width = 32, Height = 63 },  -- recoloured bottle
   { Name = "diff_4", Image = "df_boatyard/diff_09.png", X = 713, Y = 637, Width = 98, Height = 73 },  -- moved ship_wheel
   { Name = "diff_5", Image = "df_boatyard/diff_14.png", X = 837, Y = 627, Width = 41, Height = 48 },  -- added seashell
   { Name = "diff_6", Image = "df_boatyard/diff_13.png", X = 631, Y = 441, Width = 38, Height = 61 },  -- added balloon
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
