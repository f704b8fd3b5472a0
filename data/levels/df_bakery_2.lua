-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_05.png", X = 908, Y = 448, Width = 69, Height = 41 },  -- recoloured hat
   { Name = "diff_2", Image = "df_bakery/diff_03.png", X = 634, Y = 517, Width = 61, Height = 51 },  -- grown donut
   { Name = "diff_3", Image = "df_bakery/diff_01.png", X = 546, Y = 575, Width = 53, Height = 44 },  -- recoloured pretzel
   { Name = "diff_4", Image = "df_bakery/diff_11.png", X = 843, Y = 143, Width = 57, Height = 58 },  -- recoloured wall_clock
   { Name = "diff_5", Image = "df_bakery/diff_13.png", X = 710, Y = 648, Width = 54, Height = 42 },  -- added bird
   { Name = "diff_6", Image = "df_bakery/diff_06.png", X = 565, Y = 300, Width = 32, Height = 38 },  -- recoloured egg
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
