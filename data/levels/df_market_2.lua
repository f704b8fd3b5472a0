-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_10.png", X = 528, Y = 651, Width = 67, Height = 73 },  -- moved tulip
   { Name = "diff_2", Image = "df_market/diff_12.png", X = 796, Y = 258, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_market/diff_05.png", X = 759, Y = 437, Width = 27, Height = 59 },  -- recoloured carrot
   { Name = "diff_4", Image = "df_market/diff_07.png", X = 793, Y = 458, Width = 31, Height = 36 },  -- recoloured egg
   { Name = "diff_5", Image = "df_market/diff_13.png", X = 937, Y = 643, Width = 40, Height = 40 },  -- added dice
   { Name = "diff_6", Image = "df_market/diff_08.png", X = 845, Y = 642, Width = 62, Height = 57 },  -- removed umbrella
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
