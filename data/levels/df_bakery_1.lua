-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_03.png", X = 538, Y = 358, Width = 60, Height = 71 },  -- grown jug
   { Name = "diff_2", Image = "df_bakery/diff_13.png", X = 793, Y = 417, Width = 34, Height = 72 },  -- recoloured bottle
   { Name = "diff_3", Image = "df_bakery/diff_06.png", X = 908, Y = 448, Width = 69, Height = 41 },  -- recoloured hat
   { Name = "diff_4", Image = "df_bakery/diff_04.png", X = 565, Y = 299, Width = 63, Height = 39 },  -- moved egg
   { Name = "diff_5", Image = "df_bakery/diff_07.png", X = 916, Y = 534, Width = 68, Height = 34 },  -- recoloured plate
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
