-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_05.png", X = 565, Y = 551, Width = 43, Height = 55 },  -- removed buoy
   { Name = "diff_2", Image = "df_cove/diff_10.png", X = 605, Y = 657, Width = 36, Height = 41 },  -- added ladybird
   { Name = "diff_3", Image = "df_cove/diff_03.png", X = 813, Y = 634, Width = 151, Height = 59 },  -- moved pocket_watch
   { Name = "diff_4", Image = "df_cove/diff_12.png", X = 546, Y = 691, Width = 47, Height = 48 },  -- added leaf
   { Name = "diff_5", Image = "df_cove/diff_06.png", X = 673, Y = 684, Width = 47, Height = 46 },  -- recoloured sea_star
   { Name = "diff_6", Image = "df_cove/diff_04.png", X = 921, Y = 533, Width = 58, Height = 57 },  -- removed necklace
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
