-- Harbour Market, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_04.png", X = 665, Y = 445, Width = 89, Height = 57 },  -- moved pumpkin
   { Name = "diff_2", Image = "df_market/diff_09.png", X = 841, Y = 627, Width = 76, Height = 72 },  -- grown umbrella
   { Name = "diff_3", Image = "df_market/diff_03.png", X = 568, Y = 450, Width = 76, Height = 48 },  -- grown bread
   { Name = "diff_4", Image = "df_market/diff_01.png", X = 603, Y = 378, Width = 65, Height = 47 },  -- recoloured teapot
   { Name = "diff_5", Image = "df_market/diff_08.png", X = 885, Y = 476, Width = 66, Height = 57 },  -- removed basket
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
