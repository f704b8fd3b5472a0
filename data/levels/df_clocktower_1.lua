-- Clock Tower, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_04.png", X = 644, Y = 510, Width = 73, Height = 54 },  -- moved gear
   { Name = "diff_2", Image = "df_clocktower/diff_03.png", X = 728, Y = 703, Width = 100, Height = 28 },  -- grown ruler
   { Name = "diff_3", Image = "df_clocktower/diff_05.png", X = 817, Y = 465, Width = 35, Height = 32 },  -- recoloured padlock
   { Name = "diff_4", Image = "df_clocktower/diff_02.png", X = 534, Y = 331, Width = 45, Height = 77 },  -- grown candle
   { Name = "diff_5", Image = "df_clocktower/diff_14.png", X = 904, Y = 649, Width = 51, Height = 38 },  -- added snail
   { Name = "diff_6", Image = "df_clocktower/diff_08.png", X = 867, Y = 451, Width = 59, Height = 48 },  -- removed scissors
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
