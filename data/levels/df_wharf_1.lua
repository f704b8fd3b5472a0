-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_09.png", X = 846, Y = 662, Width = 83, Height = 64 },  -- moved lifebuoy
   { Name = "diff_2", Image = "df_wharf/diff_08.png", X = 871, Y = 281, Width = 65, Height = 66 },  -- grown ship_compass
   { Name = "diff_3", Image = "df_wharf/diff_03.png", X = 887, Y = 523, Width = 91, Height = 46 },  -- moved message_bottle
   { Name = "diff_4", Image = "df_wharf/diff_04.png", X = 758, Y = 494, Width = 34, Height = 74 },  -- removed bottle
   { Name = "diff_5", Image = "df_wharf/diff_05.png", X = 646, Y = 301, Width = 68, Height = 41 },  -- recoloured hat
   { Name = "diff_6", Image = "df_wharf/diff_12.png", X = 608, Y = 446, Width = 71, Height = 42 },  -- mirrored rope
   { Name = "diff_7", Image = "df_wharf/diff_02.png", X = 790, Y = 443, Width = 76, Height = 45 },  -- removed spyglass
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
