-- Clock Tower, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_08.png", X = 644, Y = 519, Width = 52, Height = 51 },  -- removed paint_pot
   { Name = "diff_2", Image = "df_clocktower/diff_12.png", X = 742, Y = 688, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_3", Image = "df_clocktower/diff_14.png", X = 798, Y = 237, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_clocktower/diff_05.png", X = 813, Y = 453, Width = 38, Height = 48 },  -- recoloured padlock
   { Name = "diff_5", Image = "df_clocktower/diff_11.png", X = 543, Y = 454, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_clocktower/diff_10.png", X = 678, Y = 623, Width = 41, Height = 42 },  -- added ball
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
