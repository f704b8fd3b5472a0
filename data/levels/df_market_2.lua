-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_10.png", X = 965, Y = 631, Width = 51, Height = 62 },  -- moved grapes
   { Name = "diff_2", Image = "df_market/diff_12.png", X = 930, Y = 497, Width = 62, Height = 38 },  -- recoloured watermelon
   { Name = "diff_3", Image = "df_market/diff_13.png", X = 718, Y = 501, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_market/diff_05.png", X = 717, Y = 364, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_5", Image = "df_market/diff_01.png", X = 557, Y = 652, Width = 37, Height = 72 },  -- recoloured tulip
   { Name = "diff_6", Image = "df_market/diff_08.png", X = 799, Y = 453, Width = 42, Height = 49 },  -- grown egg
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
