-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_05.png", X = 894, Y = 501, Width = 56, Height = 62 },  -- recoloured anchor
   { Name = "diff_2", Image = "df_boatyard/diff_06.png", X = 800, Y = 343, Width = 57, Height = 20 },  -- recoloured toy_boat
   { Name = "diff_3", Image = "df_boatyard/diff_01.png", X = 858, Y = 307, Width = 34, Height = 30 },  -- recoloured padlock
   { Name = "diff_4", Image = "df_boatyard/diff_04.png", X = 579, Y = 132, Width = 69, Height = 51 },  -- moved horseshoe
   { Name = "diff_5", Image = "df_boatyard/diff_10.png", X = 568, Y = 323, Width = 70, Height = 44 },  -- mirrored rope
   { Name = "diff_6", Image = "df_boatyard/diff_12.png", X = 749, Y = 213, Width = 48, Height = 42 },  -- added butterfly
   { Name = "diff_7", Image = "df_boatyard/diff_07.png", X = 553, Y = 542, Width = 47, Height = 19 },  -- recoloured pencil
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
