-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_10.png", X = 904, Y = 649, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_2", Image = "df_clocktower/diff_12.png", X = 719, Y = 463, Width = 37, Height = 65 },  -- added balloon
   { Name = "diff_3", Image = "df_clocktower/diff_04.png", X = 763, Y = 468, Width = 73, Height = 33 },  -- moved teacup
   { Name = "diff_4", Image = "df_clocktower/diff_11.png", X = 740, Y = 621, Width = 41, Height = 39 },  -- added apple
   { Name = "diff_5", Image = "df_clocktower/diff_05.png", X = 539, Y = 541, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "diff_6", Image = "df_clocktower/diff_08.png", X = 611, Y = 671, Width = 53, Height = 66 },  -- removed hammer
   { Name = "diff_7", Image = "df_clocktower/diff_14.png", X = 554, Y = 643, Width = 35, Height = 41 },  -- added ladybird
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
