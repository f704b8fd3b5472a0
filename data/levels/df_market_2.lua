-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_09.png", X = 549, Y = 557, Width = 56, Height = 64 },  -- grown seashell
   { Name = "diff_2", Image = "df_market/diff_03.png", X = 690, Y = 431, Width = 75, Height = 71 },  -- grown pumpkin
   { Name = "diff_3", Image = "df_market/diff_08.png", X = 965, Y = 632, Width = 41, Height = 61 },  -- removed grapes
   { Name = "diff_4", Image = "df_market/diff_12.png", X = 793, Y = 458, Width = 34, Height = 39 },  -- recoloured egg
   { Name = "diff_5", Image = "df_market/diff_02.png", X = 845, Y = 642, Width = 62, Height = 57 },  -- removed umbrella
   { Name = "diff_6", Image = "df_market/diff_14.png", X = 925, Y = 352, Width = 50, Height = 43 },  -- added butterfly
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
