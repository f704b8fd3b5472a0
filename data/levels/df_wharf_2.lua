-- Fishers' Wharf, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_14.png", X = 832, Y = 692, Width = 55, Height = 39 },  -- added snail
   { Name = "diff_2", Image = "df_wharf/diff_10.png", X = 924, Y = 363, Width = 54, Height = 65 },  -- removed hammer
   { Name = "diff_3", Image = "df_wharf/diff_07.png", X = 760, Y = 689, Width = 64, Height = 34 },  -- recoloured key
   { Name = "diff_4", Image = "df_wharf/diff_12.png", X = 895, Y = 439, Width = 58, Height = 54 },  -- recoloured umbrella
   { Name = "diff_5", Image = "df_wharf/diff_06.png", X = 784, Y = 292, Width = 40, Height = 57 },  -- recoloured lantern
   { Name = "diff_6", Image = "df_wharf/diff_05.png", X = 679, Y = 420, Width = 71, Height = 72 },  -- accent ship_wheel
   { Name = "diff_7", Image = "df_wharf/diff_11.png", X = 647, Y = 303, Width = 67, Height = 40 },  -- accent hat
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
