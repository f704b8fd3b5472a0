-- Fishers' Wharf, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_07.png", X = 865, Y = 693, Width = 64, Height = 33 },  -- recoloured key
   { Name = "diff_2", Image = "df_wharf/diff_01.png", X = 793, Y = 378, Width = 50, Height = 48 },  -- recoloured paint_pot
   { Name = "diff_3", Image = "df_wharf/diff_13.png", X = 638, Y = 683, Width = 41, Height = 40 },  -- added apple
   { Name = "diff_4", Image = "df_wharf/diff_06.png", X = 784, Y = 289, Width = 40, Height = 58 },  -- recoloured lantern
   { Name = "diff_5", Image = "df_wharf/diff_12.png", X = 920, Y = 363, Width = 58, Height = 66 },  -- mirrored hammer
   { Name = "diff_6", Image = "df_wharf/diff_05.png", X = 647, Y = 302, Width = 67, Height = 40 },  -- accent hat
   { Name = "diff_7", Image = "df_wharf/diff_11.png", X = 817, Y = 576, Width = 57, Height = 65 },  -- accent boot
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
