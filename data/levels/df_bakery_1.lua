-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_02.png", X = 843, Y = 145, Width = 58, Height = 58 },  -- removed wall_clock
   { Name = "diff_2", Image = "df_bakery/diff_07.png", X = 540, Y = 374, Width = 48, Height = 56 },  -- recoloured jug
   { Name = "diff_3", Image = "df_bakery/diff_04.png", X = 847, Y = 528, Width = 87, Height = 42 },  -- moved cheese
   { Name = "diff_4", Image = "df_bakery/diff_01.png", X = 908, Y = 470, Width = 69, Height = 41 },  -- recoloured hat
   { Name = "diff_5", Image = "df_bakery/diff_03.png", X = 525, Y = 527, Width = 109, Height = 45 },  -- grown baguette
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
