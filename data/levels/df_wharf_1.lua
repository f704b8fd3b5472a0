-- Fishers' Wharf, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_wharf/diff_08.png", X = 874, Y = 294, Width = 72, Height = 53 },  -- moved ship_compass
   { Name = "diff_2", Image = "df_wharf/diff_09.png", X = 589, Y = 446, Width = 90, Height = 42 },  -- moved rope
   { Name = "diff_3", Image = "df_wharf/diff_04.png", X = 758, Y = 494, Width = 34, Height = 74 },  -- removed bottle
   { Name = "diff_4", Image = "df_wharf/diff_03.png", X = 864, Y = 524, Width = 74, Height = 45 },  -- moved oyster
   { Name = "diff_5", Image = "df_wharf/diff_14.png", X = 686, Y = 644, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_6", Image = "df_wharf/diff_02.png", X = 749, Y = 663, Width = 95, Height = 57 },  -- grown spyglass
   { Name = "diff_7", Image = "df_wharf/diff_10.png", X = 853, Y = 367, Width = 56, Height = 59 },  -- removed wrench
   { Name = "picture", Image = "df_wharf/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
