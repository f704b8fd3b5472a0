-- Clock Tower, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_13.png", X = 673, Y = 658, Width = 39, Height = 40 },  -- added dice
   { Name = "diff_2", Image = "df_clocktower/diff_06.png", X = 735, Y = 708, Width = 80, Height = 25 },  -- recoloured ruler
   { Name = "diff_3", Image = "df_clocktower/diff_09.png", X = 910, Y = 505, Width = 68, Height = 64 },  -- grown oil_lamp
   { Name = "diff_4", Image = "df_clocktower/diff_03.png", X = 797, Y = 531, Width = 77, Height = 42 },  -- grown glasses
   { Name = "diff_5", Image = "df_clocktower/diff_02.png", X = 845, Y = 451, Width = 81, Height = 48 },  -- moved scissors
   { Name = "diff_6", Image = "df_clocktower/diff_07.png", X = 621, Y = 455, Width = 61, Height = 45 },  -- recoloured bird
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
