-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_09.png", X = 588, Y = 671, Width = 73, Height = 65 },  -- moved hammer
   { Name = "diff_2", Image = "df_clocktower/diff_12.png", X = 855, Y = 702, Width = 65, Height = 34 },  -- mirrored key
   { Name = "diff_3", Image = "df_clocktower/diff_06.png", X = 912, Y = 538, Width = 51, Height = 27 },  -- recoloured oil_lamp
   { Name = "diff_4", Image = "df_clocktower/diff_10.png", X = 762, Y = 468, Width = 49, Height = 33 },  -- removed teacup
   { Name = "diff_5", Image = "df_clocktower/diff_11.png", X = 696, Y = 475, Width = 43, Height = 18 },  -- recoloured pencil
   { Name = "diff_6", Image = "df_clocktower/diff_13.png", X = 802, Y = 538, Width = 58, Height = 31 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_clocktower/diff_01.png", X = 746, Y = 535, Width = 42, Height = 34 },  -- recoloured screwdriver
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
