-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_03.png", X = 559, Y = 159, Width = 44, Height = 95 },  -- grown bottle
   { Name = "diff_2", Image = "df_bakery/diff_12.png", X = 537, Y = 532, Width = 84, Height = 36 },  -- recoloured baguette
   { Name = "diff_3", Image = "df_bakery/diff_06.png", X = 908, Y = 448, Width = 69, Height = 41 },  -- recoloured hat
   { Name = "diff_4", Image = "df_bakery/diff_10.png", X = 669, Y = 366, Width = 65, Height = 59 },  -- moved candle
   { Name = "diff_5", Image = "df_bakery/diff_01.png", X = 755, Y = 143, Width = 57, Height = 58 },  -- recoloured wall_clock
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
