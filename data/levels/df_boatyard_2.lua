-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_08.png", X = 659, Y = 662, Width = 37, Height = 75 },  -- removed axe
   { Name = "diff_2", Image = "df_boatyard/diff_14.png", X = 559, Y = 527, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_3", Image = "df_boatyard/diff_01.png", X = 591, Y = 586, Width = 40, Height = 57 },  -- removed lantern
   { Name = "diff_4", Image = "df_boatyard/diff_06.png", X = 735, Y = 316, Width = 42, Height = 53 },  -- recoloured buoy
   { Name = "diff_5", Image = "df_boatyard/diff_10.png", X = 894, Y = 521, Width = 60, Height = 66 },  -- removed anchor
   { Name = "diff_6", Image = "df_boatyard/diff_03.png", X = 558, Y = 316, Width = 153, Height = 53 },  -- moved ship_compass
   { Name = "diff_7", Image = "df_boatyard/diff_13.png", X = 566, Y = 652, Width = 47, Height = 47 },  -- added leaf
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
