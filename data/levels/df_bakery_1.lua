-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_10.png", X = 755, Y = 143, Width = 88, Height = 58 },  -- moved wall_clock
   { Name = "diff_2", Image = "df_bakery/diff_02.png", X = 560, Y = 179, Width = 35, Height = 74 },  -- removed bottle
   { Name = "diff_3", Image = "df_bakery/diff_06.png", X = 541, Y = 372, Width = 44, Height = 53 },  -- recoloured jug
   { Name = "diff_4", Image = "df_bakery/diff_04.png", X = 886, Y = 534, Width = 97, Height = 35 },  -- moved plate
   { Name = "diff_5", Image = "df_bakery/diff_05.png", X = 908, Y = 448, Width = 63, Height = 38 },  -- recoloured hat
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
