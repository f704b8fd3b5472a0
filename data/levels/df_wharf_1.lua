-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_14.png", X = 672, Y = 399, Width = 92, Height = 93 },  -- grown ship_wheel
   { Name = "diff_2", Image = "df_wharf/diff_08.png", X = 777, Y = 524, Width = 90, Height = 44 },  -- moved rope
   { Name = "diff_3", Image = "df_wharf/diff_09.png", X = 835, Y = 273, Width = 36, Height = 75 },  -- removed bottle
   { Name = "diff_4", Image = "df_wharf/diff_03.png", X = 936, Y = 302, Width = 68, Height = 44 },  -- moved mug
   { Name = "diff_5", Image = "df_wharf/diff_04.png", X = 907, Y = 523, Width = 71, Height = 46 },  -- removed message_bottle
   { Name = "diff_6", Image = "df_wharf/diff_06.png", X = 646, Y = 301, Width = 68, Height = 41 },  -- recoloured hat
   { Name = "diff_7", Image = "df_wharf/diff_10.png", X = 709, Y = 556, Width = 45, Height = 56 },  -- removed buoy
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
