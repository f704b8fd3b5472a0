-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_04.png", X = 817, Y = 524, Width = 88, Height = 42 },  -- moved cheese
   { Name = "diff_2", Image = "df_bakery/diff_02.png", X = 793, Y = 415, Width = 35, Height = 75 },  -- removed bottle
   { Name = "diff_3", Image = "df_bakery/diff_09.png", X = 538, Y = 358, Width = 60, Height = 71 },  -- grown jug
   { Name = "diff_4", Image = "df_bakery/diff_10.png", X = 916, Y = 534, Width = 97, Height = 35 },  -- moved plate
   { Name = "diff_5", Image = "df_bakery/diff_07.png", X = 537, Y = 532, Width = 84, Height = 36 },  -- recoloured baguette
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
