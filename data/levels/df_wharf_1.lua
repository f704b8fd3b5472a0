-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_04.png", X = 776, Y = 426, Width = 84, Height = 65 },  -- moved lifebuoy
   { Name = "diff_2", Image = "df_wharf/diff_08.png", X = 874, Y = 297, Width = 52, Height = 52 },  -- removed ship_compass
   { Name = "diff_3", Image = "df_wharf/diff_09.png", X = 615, Y = 426, Width = 58, Height = 65 },  -- removed boot
   { Name = "diff_4", Image = "df_wharf/diff_02.png", X = 704, Y = 544, Width = 56, Height = 70 },  -- grown buoy
   { Name = "diff_5", Image = "df_wharf/diff_01.png", X = 936, Y = 306, Width = 49, Height = 43 },  -- recoloured mug
   { Name = "diff_6", Image = "df_wharf/diff_03.png", X = 864, Y = 526, Width = 74, Height = 44 },  -- moved oyster
   { Name = "diff_7", Image = "df_wharf/diff_13.png", X = 952, Y = 526, Width = 36, Height = 63 },  -- added balloon
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
