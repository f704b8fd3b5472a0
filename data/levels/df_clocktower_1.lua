-- Clock Tower, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_10.png", X = 691, Y = 440, Width = 62, Height = 62 },  -- removed magnifier
   { Name = "diff_2", Image = "df_clocktower/diff_13.png", X = 897, Y = 339, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_3", Image = "df_clocktower/diff_12.png", X = 582, Y = 622, Width = 41, Height = 41 },  -- added dice
   { Name = "diff_4", Image = "df_clocktower/diff_02.png", X = 622, Y = 457, Width = 61, Height = 45 },  -- removed bird
   { Name = "diff_5", Image = "df_clocktower/diff_08.png", X = 683, Y = 547, Width = 76, Height = 23 },  -- removed pencil
   { Name = "diff_6", Image = "df_clocktower/diff_04.png", X = 813, Y = 452, Width = 39, Height = 49 },  -- removed padlock
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
