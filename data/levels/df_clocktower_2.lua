-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_03.png", X = 615, Y = 448, Width = 76, Height = 57 },  -- grown bird
   { Name = "diff_2", Image = "df_clocktower/diff_13.png", X = 789, Y = 662, Width = 41, Height = 47 },  -- added seashell
   { Name = "diff_3", Image = "df_clocktower/diff_04.png", X = 611, Y = 671, Width = 76, Height = 65 },  -- moved hammer
   { Name = "diff_4", Image = "df_clocktower/diff_07.png", X = 932, Y = 456, Width = 53, Height = 48 },  -- recoloured feather
   { Name = "diff_5", Image = "df_clocktower/diff_09.png", X = 879, Y = 635, Width = 46, Height = 47 },  -- added leaf
   { Name = "diff_6", Image = "df_clocktower/diff_01.png", X = 853, Y = 526, Width = 68, Height = 44 },  -- recoloured pliers
   { Name = "diff_7", Image = "df_clocktower/diff_06.png", X = 747, Y = 516, Width = 65, Height = 55 },  -- recoloured screwdriver
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
