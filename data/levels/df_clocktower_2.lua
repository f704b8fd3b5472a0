-- Clock Tower, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_clocktower/diff_01.png", X = 853, Y = 526, Width = 68, Height = 44 },  -- recoloured pliers
   { Name = "diff_2", Image = "df_clocktower/diff_06.png", X = 932, Y = 456, Width = 53, Height = 48 },  -- recoloured feather
   { Name = "diff_3", Image = "df_clocktower/diff_09.png", X = 866, Y = 454, Width = 58, Height = 48 },  -- removed scissors
   { Name = "diff_4", Image = "df_clocktower/diff_05.png", X = 590, Y = 509, Width = 59, Height = 62 },  -- removed wrench
   { Name = "diff_5", Image = "df_clocktower/diff_07.png", X = 761, Y = 438, Width = 42, Height = 64 },  -- recoloured hourglass
   { Name = "diff_6", Image = "df_clocktower/diff_03.png", X = 611, Y = 671, Width = 53, Height = 65 },  -- removed hammer
   { Name = "diff_7", Image = "df_clocktower/diff_14.png", X = 769, Y = 635, Width = 54, Height = 40 },  -- added snail
   { Name = "picture", Image = "df_clocktower/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
