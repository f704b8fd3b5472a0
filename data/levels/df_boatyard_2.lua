-- Boatyard, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_01.png", X = 858, Y = 295, Width = 36, Height = 45 },  -- recoloured padlock
   { Name = "diff_2", Image = "df_boatyard/diff_04.png", X = 579, Y = 132, Width = 70, Height = 52 },  -- moved horseshoe
   { Name = "diff_3", Image = "df_boatyard/diff_07.png", X = 659, Y = 314, Width = 52, Height = 52 },  -- recoloured ship_compass
   { Name = "diff_4", Image = "df_boatyard/diff_08.png", X = 713, Y = 637, Width = 72, Height = 73 },  -- removed ship_wheel
   { Name = "diff_5", Image = "df_boatyard/diff_12.png", X = 602, Y = 666, Width = 36, Height = 44 },  -- added acorn
   { Name = "diff_6", Image = "df_boatyard/diff_02.png", X = 660, Y = 663, Width = 35, Height = 74 },  -- removed axe
   { Name = "diff_7", Image = "df_boatyard/diff_06.png", X = 544, Y = 542, Width = 74, Height = 22 },  -- recoloured pencil
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
