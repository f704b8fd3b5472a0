-- Fishers' Wharf, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_05.png", X = 678, Y = 420, Width = 72, Height = 72 },  -- recoloured ship_wheel
   { Name = "diff_2", Image = "df_wharf/diff_01.png", X = 793, Y = 380, Width = 50, Height = 48 },  -- recoloured paint_pot
   { Name = "diff_3", Image = "df_wharf/diff_07.png", X = 760, Y = 689, Width = 64, Height = 34 },  -- recoloured key
   { Name = "diff_4", Image = "df_wharf/diff_03.png", X = 767, Y = 524, Width = 211, Height = 46 },  -- moved message_bottle
   { Name = "diff_5", Image = "df_wharf/diff_10.png", X = 818, Y = 636, Width = 41, Height = 39 },  -- added apple
   { Name = "diff_6", Image = "df_wharf/diff_08.png", X = 853, Y = 369, Width = 56, Height = 59 },  -- removed wrench
   { Name = "diff_7", Image = "df_wharf/diff_13.png", X = 748, Y = 636, Width = 55, Height = 39 },  -- added snail
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
