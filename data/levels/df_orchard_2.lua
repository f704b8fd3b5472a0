-- Orchard Farm, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_01.png", X = 841, Y = 537, Width = 57, Height = 42 },  -- recoloured cheese
   { Name = "diff_2", Image = "df_orchard/diff_12.png", X = 552, Y = 418, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_3", Image = "df_orchard/diff_14.png", X = 548, Y = 639, Width = 41, Height = 41 },  -- added dice
   { Name = "diff_4", Image = "df_orchard/diff_13.png", X = 853, Y = 680, Width = 42, Height = 48 },  -- added seashell
   { Name = "diff_5", Image = "df_orchard/diff_02.png", X = 562, Y = 531, Width = 108, Height = 48 },  -- moved apple
   { Name = "diff_6", Image = "df_orchard/diff_09.png", X = 826, Y = 376, Width = 34, Height = 72 },  -- removed axe
   { Name = "diff_7", Image = "df_orchard/diff_11.png", X = 616, Y = 665, Width = 42, Height = 42 },  -- added ball
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
