-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_03.png", X = 556, Y = 631, Width = 45, Height = 93 },  -- grown tulip
   { Name = "diff_2", Image = "df_market/diff_12.png", X = 835, Y = 221, Width = 50, Height = 42 },  -- added butterfly
   { Name = "diff_3", Image = "df_market/diff_07.png", X = 759, Y = 437, Width = 27, Height = 59 },  -- recoloured carrot
   { Name = "diff_4", Image = "df_market/diff_06.png", X = 768, Y = 675, Width = 62, Height = 30 },  -- recoloured key
   { Name = "diff_5", Image = "df_market/diff_08.png", X = 793, Y = 457, Width = 33, Height = 40 },  -- removed egg
   { Name = "diff_6", Image = "df_market/diff_13.png", X = 926, Y = 642, Width = 35, Height = 41 },  -- added ladybird
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
