-- Fishers' Wharf, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_13.png", X = 678, Y = 418, Width = 69, Height = 69 },  -- recoloured ship_wheel
   { Name = "diff_2", Image = "df_wharf/diff_06.png", X = 646, Y = 301, Width = 62, Height = 38 },  -- recoloured hat
   { Name = "diff_3", Image = "df_wharf/diff_11.png", X = 859, Y = 679, Width = 76, Height = 45 },  -- mirrored spyglass
   { Name = "diff_4", Image = "df_wharf/diff_12.png", X = 760, Y = 688, Width = 62, Height = 31 },  -- recoloured key
   { Name = "diff_5", Image = "df_wharf/diff_01.png", X = 793, Y = 378, Width = 43, Height = 36 },  -- recoloured paint_pot
   { Name = "diff_6", Image = "df_wharf/diff_05.png", X = 649, Y = 665, Width = 57, Height = 61 },  -- mirrored boot
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
