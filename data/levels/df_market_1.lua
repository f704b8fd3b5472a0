-- Harbour Market, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_01.png", X = 638, Y = 456, Width = 54, Height = 39 },  -- recoloured cheese
   { Name = "diff_2", Image = "df_market/diff_02.png", X = 668, Y = 367, Width = 47, Height = 58 },  -- removed vase
   { Name = "diff_3", Image = "df_market/diff_10.png", X = 856, Y = 476, Width = 95, Height = 58 },  -- moved basket
   { Name = "diff_4", Image = "df_market/diff_09.png", X = 692, Y = 646, Width = 70, Height = 79 },  -- grown boot
   { Name = "diff_5", Image = "df_market/diff_14.png", X = 630, Y = 682, Width = 41, Height = 41 },  -- added dice
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
