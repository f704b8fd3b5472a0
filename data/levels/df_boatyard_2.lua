-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_12.png", X = 616, Y = 381, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_2", Image = "df_boatyard/diff_08.png", X = 659, Y = 662, Width = 37, Height = 75 },  -- removed axe
   { Name = "diff_3", Image = "df_boatyard/diff_01.png", X = 591, Y = 586, Width = 40, Height = 57 },  -- removed lantern
   { Name = "diff_4", Image = "df_boatyard/diff_06.png", X = 735, Y = 316, Width = 42, Height = 53 },  -- recoloured buoy
   { Name = "diff_5", Image = "df_boatyard/diff_03.png", X = 598, Y = 316, Width = 113, Height = 53 },  -- moved ship_compass
   { Name = "diff_6", Image = "df_boatyard/diff_09.png", X = 558, Y = 516, Width = 116, Height = 54 },  -- moved gear
   { Name = "diff_7", Image = "df_boatyard/diff_10.png", X = 894, Y = 521, Width = 60, Height = 66 },  -- removed anchor
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
