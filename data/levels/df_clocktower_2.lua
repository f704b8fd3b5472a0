-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_08.png", X = 803, Y = 537, Width = 84, Height = 35 },  -- moved glasses
   { Name = "diff_2", Image = "df_clocktower/diff_14.png", X = 897, Y = 320, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_clocktower/diff_06.png", X = 913, Y = 519, Width = 54, Height = 50 },  -- recoloured oil_lamp
   { Name = "diff_4", Image = "df_clocktower/diff_10.png", X = 590, Y = 506, Width = 59, Height = 63 },  -- removed wrench
   { Name = "diff_5", Image = "df_clocktower/diff_13.png", X = 843, Y = 636, Width = 41, Height = 39 },  -- added apple
   { Name = "diff_6", Image = "df_clocktower/diff_07.png", X = 611, Y = 672, Width = 53, Height = 65 },  -- recoloured hammer
   { Name = "diff_7", Image = "df_clocktower/diff_01.png", X = 539, Y = 541, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
