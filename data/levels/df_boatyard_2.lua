-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_04.png", X = 520, Y = 546, Width = 98, Height = 24 },  -- moved pencil
   { Name = "diff_2", Image = "df_boatyard/diff_05.png", X = 858, Y = 297, Width = 36, Height = 44 },  -- recoloured padlock
   { Name = "diff_3", Image = "df_boatyard/diff_08.png", X = 894, Y = 521, Width = 60, Height = 66 },  -- removed anchor
   { Name = "diff_4", Image = "df_boatyard/diff_03.png", X = 560, Y = 592, Width = 86, Height = 51 },  -- moved screwdriver
   { Name = "diff_5", Image = "df_boatyard/diff_06.png", X = 735, Y = 316, Width = 42, Height = 53 },  -- recoloured buoy
   { Name = "diff_6", Image = "df_boatyard/diff_02.png", X = 879, Y = 421, Width = 39, Height = 94 },  -- grown broom
   { Name = "diff_7", Image = "df_boatyard/diff_11.png", X = 806, Y = 628, Width = 62, Height = 69 },  -- mirrored hammer
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
