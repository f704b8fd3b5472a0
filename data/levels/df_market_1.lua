-- Harbour Market, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_06.png", X = 698, Y = 667, Width = 53, Height = 60 },  -- recoloured boot
   { Name = "diff_2", Image = "df_market/diff_12.png", X = 930, Y = 497, Width = 62, Height = 38 },  -- recoloured watermelon
   { Name = "diff_3", Image = "df_market/diff_13.png", X = 718, Y = 501, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_market/diff_07.png", X = 663, Y = 597, Width = 66, Height = 57 },  -- recoloured basket
   { Name = "diff_5", Image = "df_market/diff_04.png", X = 623, Y = 460, Width = 57, Height = 42 },  -- removed cheese
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
