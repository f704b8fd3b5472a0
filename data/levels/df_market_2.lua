-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_09.png", X = 603, Y = 379, Width = 65, Height = 47 },  -- removed teapot
   { Name = "diff_2", Image = "df_market/diff_10.png", X = 965, Y = 631, Width = 41, Height = 62 },  -- removed grapes
   { Name = "diff_3", Image = "df_market/diff_11.png", X = 743, Y = 598, Width = 48, Height = 56 },  -- recoloured seashell
   { Name = "diff_4", Image = "df_market/diff_05.png", X = 717, Y = 364, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_5", Image = "df_market/diff_08.png", X = 802, Y = 461, Width = 34, Height = 41 },  -- removed egg
   { Name = "diff_6", Image = "df_market/diff_01.png", X = 557, Y = 652, Width = 37, Height = 72 },  -- recoloured tulip
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
