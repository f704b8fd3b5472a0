-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_12.png", X = 549, Y = 414, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_2", Image = "df_wharf/diff_06.png", X = 646, Y = 302, Width = 68, Height = 41 },  -- recoloured hat
   { Name = "diff_3", Image = "df_wharf/diff_04.png", X = 874, Y = 297, Width = 52, Height = 52 },  -- removed ship_compass
   { Name = "diff_4", Image = "df_wharf/diff_14.png", X = 894, Y = 685, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_5", Image = "df_wharf/diff_11.png", X = 786, Y = 441, Width = 37, Height = 62 },  -- added balloon
   { Name = "diff_6", Image = "df_wharf/diff_09.png", X = 894, Y = 438, Width = 59, Height = 55 },  -- removed umbrella
   { Name = "diff_7", Image = "df_wharf/diff_02.png", X = 709, Y = 557, Width = 45, Height = 56 },  -- removed buoy
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
