-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_03.png", X = 792, Y = 396, Width = 43, Height = 94 },  -- grown bottle
   { Name = "diff_2", Image = "df_bakery/diff_06.png", X = 908, Y = 448, Width = 69, Height = 41 },  -- recoloured hat
   { Name = "diff_3", Image = "df_bakery/diff_10.png", X = 520, Y = 532, Width = 102, Height = 37 },  -- moved baguette
   { Name = "diff_4", Image = "df_bakery/diff_12.png", X = 932, Y = 661, Width = 42, Height = 43 },  -- added ball
   { Name = "diff_5", Image = "df_bakery/diff_02.png", X = 916, Y = 534, Width = 68, Height = 35 },  -- removed plate
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
