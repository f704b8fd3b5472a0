-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_10.png", X = 694, Y = 663, Width = 57, Height = 62 },  -- mirrored boot
   { Name = "diff_2", Image = "df_market/diff_13.png", X = 835, Y = 221, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_3", Image = "df_market/diff_12.png", X = 615, Y = 645, Width = 56, Height = 34 },  -- recoloured croissant
   { Name = "diff_4", Image = "df_market/diff_02.png", X = 965, Y = 632, Width = 41, Height = 62 },  -- removed grapes
   { Name = "diff_5", Image = "df_market/diff_07.png", X = 793, Y = 458, Width = 34, Height = 39 },  -- recoloured egg
   { Name = "diff_6", Image = "df_market/diff_06.png", X = 768, Y = 675, Width = 65, Height = 34 },  -- recoloured key
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
