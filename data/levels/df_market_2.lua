-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_14.png", X = 731, Y = 555, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_2", Image = "df_market/diff_11.png", X = 694, Y = 663, Width = 57, Height = 61 },  -- mirrored boot
   { Name = "diff_3", Image = "df_market/diff_13.png", X = 615, Y = 645, Width = 54, Height = 31 },  -- recoloured croissant
   { Name = "diff_4", Image = "df_market/diff_07.png", X = 793, Y = 458, Width = 31, Height = 36 },  -- recoloured egg
   { Name = "diff_5", Image = "df_market/diff_02.png", X = 965, Y = 632, Width = 40, Height = 61 },  -- removed grapes
   { Name = "diff_6", Image = "df_market/diff_06.png", X = 768, Y = 675, Width = 62, Height = 30 },  -- recoloured key
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
