-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_08.png", X = 656, Y = 300, Width = 64, Height = 66 },  -- grown ship_compass
   { Name = "diff_2", Image = "df_boatyard/diff_04.png", X = 713, Y = 637, Width = 72, Height = 73 },  -- removed ship_wheel
   { Name = "diff_3", Image = "df_boatyard/diff_03.png", X = 888, Y = 636, Width = 42, Height = 95 },  -- grown bottle
   { Name = "diff_4", Image = "df_boatyard/diff_02.png", X = 660, Y = 644, Width = 45, Height = 95 },  -- grown axe
   { Name = "diff_5", Image = "df_boatyard/diff_10.png", X = 570, Y = 323, Width = 69, Height = 44 },  -- removed rope
   { Name = "diff_6", Image = "df_boatyard/diff_11.png", X = 604, Y = 132, Width = 45, Height = 52 },  -- recoloured horseshoe
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
