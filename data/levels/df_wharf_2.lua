-- Fishers' Wharf, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_11.png", X = 875, Y = 295, Width = 51, Height = 52 },  -- recoloured ship_compass
   { Name = "diff_2", Image = "df_wharf/diff_10.png", X = 924, Y = 363, Width = 54, Height = 66 },  -- removed hammer
   { Name = "diff_3", Image = "df_wharf/diff_05.png", X = 887, Y = 444, Width = 75, Height = 44 },  -- accent spyglass
   { Name = "diff_4", Image = "df_wharf/diff_01.png", X = 854, Y = 368, Width = 54, Height = 58 },  -- recoloured wrench
   { Name = "diff_5", Image = "df_wharf/diff_13.png", X = 760, Y = 689, Width = 64, Height = 33 },  -- recoloured key
   { Name = "diff_6", Image = "df_wharf/diff_07.png", X = 659, Y = 671, Width = 40, Height = 58 },  -- recoloured lantern
   { Name = "diff_7", Image = "df_wharf/diff_04.png", X = 909, Y = 581, Width = 48, Height = 46 },  -- removed sea_star
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
