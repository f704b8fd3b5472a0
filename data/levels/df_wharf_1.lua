-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_09.png", X = 796, Y = 426, Width = 93, Height = 62 },  -- moved lifebuoy
   { Name = "diff_2", Image = "df_wharf/diff_10.png", X = 709, Y = 556, Width = 73, Height = 56 },  -- moved buoy
   { Name = "diff_3", Image = "df_wharf/diff_04.png", X = 864, Y = 523, Width = 98, Height = 46 },  -- moved message_bottle
   { Name = "diff_4", Image = "df_wharf/diff_03.png", X = 933, Y = 292, Width = 61, Height = 54 },  -- grown mug
   { Name = "diff_5", Image = "df_wharf/diff_08.png", X = 835, Y = 273, Width = 35, Height = 75 },  -- removed bottle
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
