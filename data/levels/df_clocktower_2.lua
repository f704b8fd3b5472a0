-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_14.png", X = 847, Y = 234, Width = 38, Height = 65 },  -- added balloon
   { Name = "diff_2", Image = "df_clocktower/diff_13.png", X = 818, Y = 624, Width = 40, Height = 45 },  -- added seashell
   { Name = "diff_3", Image = "df_clocktower/diff_04.png", X = 765, Y = 468, Width = 68, Height = 33 },  -- moved teacup
   { Name = "diff_4", Image = "df_clocktower/diff_05.png", X = 540, Y = 360, Width = 20, Height = 43 },  -- recoloured candle
   { Name = "diff_5", Image = "df_clocktower/diff_10.png", X = 685, Y = 474, Width = 67, Height = 23 },  -- removed pencil
   { Name = "diff_6", Image = "df_clocktower/diff_08.png", X = 611, Y = 671, Width = 50, Height = 65 },  -- removed hammer
   { Name = "diff_7", Image = "df_clocktower/diff_12.png", X = 754, Y = 650, Width = 32, Height = 40 },  -- added ladybird
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
