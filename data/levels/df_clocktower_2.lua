-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_09.png", X = 590, Y = 506, Width = 59, Height = 63 },  -- removed wrench
   { Name = "diff_2", Image = "df_clocktower/diff_13.png", X = 793, Y = 459, Width = 36, Height = 41 },  -- added ladybird
   { Name = "diff_3", Image = "df_clocktower/diff_11.png", X = 739, Y = 621, Width = 42, Height = 39 },  -- added apple
   { Name = "diff_4", Image = "df_clocktower/diff_05.png", X = 912, Y = 519, Width = 54, Height = 50 },  -- recoloured oil_lamp
   { Name = "diff_5", Image = "df_clocktower/diff_01.png", X = 539, Y = 541, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "diff_6", Image = "df_clocktower/diff_07.png", X = 802, Y = 538, Width = 61, Height = 34 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_clocktower/diff_06.png", X = 606, Y = 671, Width = 58, Height = 66 },  -- mirrored hammer
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
