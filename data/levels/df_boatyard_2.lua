-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_05.png", X = 894, Y = 519, Width = 60, Height = 66 },  -- recoloured anchor
   { Name = "diff_2", Image = "df_boatyard/diff_06.png", X = 858, Y = 295, Width = 36, Height = 45 },  -- recoloured padlock
   { Name = "diff_3", Image = "df_boatyard/diff_10.png", X = 542, Y = 542, Width = 76, Height = 22 },  -- removed pencil
   { Name = "diff_4", Image = "df_boatyard/diff_07.png", X = 660, Y = 314, Width = 51, Height = 52 },  -- recoloured ship_compass
   { Name = "diff_5", Image = "df_boatyard/diff_02.png", X = 660, Y = 663, Width = 35, Height = 74 },  -- removed axe
   { Name = "diff_6", Image = "df_boatyard/diff_13.png", X = 551, Y = 643, Width = 53, Height = 41 },  -- added feather
   { Name = "diff_7", Image = "df_boatyard/diff_11.png", X = 734, Y = 314, Width = 43, Height = 53 },  -- accent buoy
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
