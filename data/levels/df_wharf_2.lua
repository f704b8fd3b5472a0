-- Fishers' Wharf, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_10.png", X = 924, Y = 363, Width = 54, Height = 66 },  -- removed hammer
   { Name = "diff_2", Image = "df_wharf/diff_14.png", X = 668, Y = 621, Width = 53, Height = 41 },  -- added bird
   { Name = "diff_3", Image = "df_wharf/diff_01.png", X = 793, Y = 378, Width = 50, Height = 48 },  -- recoloured paint_pot
   { Name = "diff_4", Image = "df_wharf/diff_13.png", X = 810, Y = 528, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_wharf/diff_07.png", X = 760, Y = 689, Width = 64, Height = 33 },  -- recoloured key
   { Name = "diff_6", Image = "df_wharf/diff_06.png", X = 659, Y = 671, Width = 40, Height = 58 },  -- recoloured lantern
   { Name = "diff_7", Image = "df_wharf/diff_11.png", X = 776, Y = 282, Width = 57, Height = 65 },  -- accent boot
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
