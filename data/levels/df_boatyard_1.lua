-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_09.png", X = 653, Y = 304, Width = 65, Height = 65 },  -- grown ship_compass
   { Name = "diff_2", Image = "df_boatyard/diff_10.png", X = 652, Y = 610, Width = 72, Height = 44 },  -- removed rope
   { Name = "diff_3", Image = "df_boatyard/diff_07.png", X = 889, Y = 659, Width = 34, Height = 73 },  -- recoloured bottle
   { Name = "diff_4", Image = "df_boatyard/diff_14.png", X = 727, Y = 406, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_5", Image = "df_boatyard/diff_12.png", X = 679, Y = 521, Width = 52, Height = 49 },  -- recoloured magnet
   { Name = "diff_6", Image = "df_boatyard/diff_13.png", X = 604, Y = 133, Width = 45, Height = 52 },  -- recoloured horseshoe
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
