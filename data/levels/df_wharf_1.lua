-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_09.png", X = 775, Y = 282, Width = 78, Height = 65 },  -- moved boot
   { Name = "diff_2", Image = "df_wharf/diff_08.png", X = 844, Y = 524, Width = 75, Height = 45 },  -- moved oyster
   { Name = "diff_3", Image = "df_wharf/diff_02.png", X = 608, Y = 446, Width = 71, Height = 42 },  -- removed rope
   { Name = "diff_4", Image = "df_wharf/diff_14.png", X = 645, Y = 300, Width = 69, Height = 43 },  -- removed hat
   { Name = "diff_5", Image = "df_wharf/diff_03.png", X = 793, Y = 378, Width = 50, Height = 48 },  -- removed paint_pot
   { Name = "diff_6", Image = "df_wharf/diff_12.png", X = 796, Y = 435, Width = 63, Height = 54 },  -- recoloured basket
   { Name = "diff_7", Image = "df_wharf/diff_06.png", X = 710, Y = 558, Width = 44, Height = 54 },  -- recoloured buoy
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
