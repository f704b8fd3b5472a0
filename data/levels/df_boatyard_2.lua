-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_04.png", X = 579, Y = 132, Width = 69, Height = 51 },  -- moved horseshoe
   { Name = "diff_2", Image = "df_boatyard/diff_06.png", X = 803, Y = 311, Width = 50, Height = 40 },  -- mirrored toy_boat
   { Name = "diff_3", Image = "df_boatyard/diff_10.png", X = 568, Y = 323, Width = 70, Height = 44 },  -- mirrored rope
   { Name = "diff_4", Image = "df_boatyard/diff_12.png", X = 749, Y = 213, Width = 48, Height = 42 },  -- added butterfly
   { Name = "diff_5", Image = "df_boatyard/diff_14.png", X = 837, Y = 627, Width = 40, Height = 47 },  -- added seashell
   { Name = "diff_6", Image = "df_boatyard/diff_01.png", X = 859, Y = 307, Width = 33, Height = 30 },  -- recoloured padlock
   { Name = "diff_7", Image = "df_boatyard/diff_02.png", X = 660, Y = 663, Width = 35, Height = 74 },  -- removed axe
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
