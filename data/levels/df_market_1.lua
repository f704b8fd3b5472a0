-- Harbour Market, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_10.png", X = 667, Y = 663, Width = 85, Height = 62 },  -- moved boot
   { Name = "diff_2", Image = "df_market/diff_05.png", X = 820, Y = 511, Width = 67, Height = 57 },  -- recoloured basket
   { Name = "diff_3", Image = "df_market/diff_07.png", X = 572, Y = 460, Width = 61, Height = 38 },  -- recoloured bread
   { Name = "diff_4", Image = "df_market/diff_06.png", X = 668, Y = 367, Width = 46, Height = 58 },  -- recoloured vase
   { Name = "diff_5", Image = "df_market/diff_04.png", X = 528, Y = 650, Width = 67, Height = 74 },  -- moved tulip
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
