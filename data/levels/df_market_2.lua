-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_09.png", X = 556, Y = 631, Width = 45, Height = 93 },  -- grown tulip
   { Name = "diff_2", Image = "df_market/diff_11.png", X = 796, Y = 258, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_market/diff_05.png", X = 759, Y = 433, Width = 30, Height = 67 },  -- recoloured carrot
   { Name = "diff_4", Image = "df_market/diff_12.png", X = 937, Y = 643, Width = 40, Height = 40 },  -- added dice
   { Name = "diff_5", Image = "df_market/diff_10.png", X = 925, Y = 352, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_market/diff_07.png", X = 846, Y = 642, Width = 61, Height = 57 },  -- recoloured umbrella
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
