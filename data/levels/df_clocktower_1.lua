-- Clock Tower, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_08.png", X = 554, Y = 435, Width = 69, Height = 65 },  -- removed oiler
   { Name = "diff_2", Image = "df_clocktower/diff_12.png", X = 673, Y = 658, Width = 39, Height = 41 },  -- added dice
   { Name = "diff_3", Image = "df_clocktower/diff_04.png", X = 712, Y = 708, Width = 103, Height = 25 },  -- moved ruler
   { Name = "diff_4", Image = "df_clocktower/diff_02.png", X = 845, Y = 451, Width = 81, Height = 48 },  -- moved scissors
   { Name = "diff_5", Image = "df_clocktower/diff_10.png", X = 904, Y = 649, Width = 55, Height = 39 },  -- added snail
   { Name = "diff_6", Image = "df_clocktower/diff_14.png", X = 563, Y = 193, Width = 37, Height = 65 },  -- added balloon
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
