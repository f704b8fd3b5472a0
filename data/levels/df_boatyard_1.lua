-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_03.png", X = 712, Y = 636, Width = 99, Height = 75 },  -- moved ship_wheel
   { Name = "diff_2", Image = "df_boatyard/diff_10.png", X = 889, Y = 656, Width = 59, Height = 74 },  -- moved bottle
   { Name = "diff_3", Image = "df_boatyard/diff_04.png", X = 613, Y = 598, Width = 91, Height = 66 },  -- moved oiler
   { Name = "diff_4", Image = "df_boatyard/diff_08.png", X = 681, Y = 502, Width = 65, Height = 65 },  -- grown ship_compass
   { Name = "diff_5", Image = "df_boatyard/diff_09.png", X = 621, Y = 670, Width = 78, Height = 65 },  -- moved paintbrush
   { Name = "diff_6", Image = "df_boatyard/diff_14.png", X = 929, Y = 392, Width = 50, Height = 43 },  -- added butterfly
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
