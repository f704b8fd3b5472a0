-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_14.png", X = 631, Y = 441, Width = 38, Height = 63 },  -- added balloon
   { Name = "diff_2", Image = "df_boatyard/diff_01.png", X = 894, Y = 501, Width = 60, Height = 66 },  -- recoloured anchor
   { Name = "diff_3", Image = "df_boatyard/diff_13.png", X = 810, Y = 674, Width = 42, Height = 47 },  -- added seashell
   { Name = "diff_4", Image = "df_boatyard/diff_07.png", X = 735, Y = 314, Width = 42, Height = 53 },  -- recoloured buoy
   { Name = "diff_5", Image = "df_boatyard/diff_06.png", X = 859, Y = 295, Width = 35, Height = 45 },  -- recoloured padlock
   { Name = "diff_6", Image = "df_boatyard/diff_09.png", X = 583, Y = 577, Width = 55, Height = 65 },  -- mirrored paintbrush
   { Name = "diff_7", Image = "df_boatyard/diff_12.png", X = 679, Y = 523, Width = 63, Height = 48 },  -- mirrored screwdriver
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
