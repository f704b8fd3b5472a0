-- Clock Tower, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_12.png", X = 582, Y = 620, Width = 39, Height = 40 },  -- added dice
   { Name = "diff_2", Image = "df_clocktower/diff_05.png", X = 735, Y = 708, Width = 80, Height = 25 },  -- recoloured ruler
   { Name = "diff_3", Image = "df_clocktower/diff_09.png", X = 623, Y = 455, Width = 61, Height = 45 },  -- removed bird
   { Name = "diff_4", Image = "df_clocktower/diff_02.png", X = 843, Y = 451, Width = 81, Height = 48 },  -- moved scissors
   { Name = "diff_5", Image = "df_clocktower/diff_11.png", X = 930, Y = 452, Width = 57, Height = 48 },  -- mirrored feather
   { Name = "diff_6", Image = "df_clocktower/diff_03.png", X = 676, Y = 536, Width = 96, Height = 28 },  -- grown pencil
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
