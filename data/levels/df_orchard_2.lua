-- Orchard Farm, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_12.png", X = 766, Y = 679, Width = 51, Height = 54 },  -- recoloured leaf
   { Name = "diff_2", Image = "df_orchard/diff_13.png", X = 616, Y = 665, Width = 42, Height = 42 },  -- added ball
   { Name = "diff_3", Image = "df_orchard/diff_10.png", X = 826, Y = 376, Width = 34, Height = 72 },  -- removed axe
   { Name = "diff_4", Image = "df_orchard/diff_14.png", X = 552, Y = 418, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_5", Image = "df_orchard/diff_11.png", X = 854, Y = 595, Width = 37, Height = 55 },  -- recoloured pear
   { Name = "diff_6", Image = "df_orchard/diff_06.png", X = 926, Y = 420, Width = 62, Height = 36 },  -- mirrored watermelon
   { Name = "diff_7", Image = "df_orchard/diff_02.png", X = 564, Y = 533, Width = 48, Height = 46 },  -- detail apple
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
