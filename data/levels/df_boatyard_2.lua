-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_12.png", X = 595, Y = 427, Width = 37, Height = 61 },  -- added balloon
   { Name = "diff_2", Image = "df_boatyard/diff_07.png", X = 800, Y = 343, Width = 57, Height = 20 },  -- recoloured toy_boat
   { Name = "diff_3", Image = "df_boatyard/diff_11.png", X = 821, Y = 703, Width = 62, Height = 30 },  -- recoloured key
   { Name = "diff_4", Image = "df_boatyard/diff_05.png", X = 568, Y = 323, Width = 70, Height = 44 },  -- mirrored rope
   { Name = "diff_5", Image = "df_boatyard/diff_01.png", X = 859, Y = 307, Width = 33, Height = 30 },  -- recoloured padlock
   { Name = "diff_6", Image = "df_boatyard/diff_14.png", X = 540, Y = 629, Width = 52, Height = 41 },  -- added bird
   { Name = "diff_7", Image = "df_boatyard/diff_02.png", X = 542, Y = 542, Width = 73, Height = 22 },  -- removed pencil
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
