-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_06.png", X = 538, Y = 534, Width = 83, Height = 36 },  -- recoloured baguette
   { Name = "diff_2", Image = "df_bakery/diff_04.png", X = 558, Y = 436, Width = 36, Height = 75 },  -- removed bottle
   { Name = "diff_3", Image = "df_bakery/diff_07.png", X = 540, Y = 374, Width = 48, Height = 56 },  -- recoloured jug
   { Name = "diff_4", Image = "df_bakery/diff_14.png", X = 617, Y = 315, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_5", Image = "df_bakery/diff_01.png", X = 908, Y = 470, Width = 69, Height = 41 },  -- recoloured hat
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
