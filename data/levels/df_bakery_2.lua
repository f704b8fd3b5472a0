-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_01.png", X = 843, Y = 143, Width = 57, Height = 58 },  -- recoloured wall_clock
   { Name = "diff_2", Image = "df_bakery/diff_07.png", X = 546, Y = 575, Width = 53, Height = 44 },  -- recoloured pretzel
   { Name = "diff_3", Image = "df_bakery/diff_09.png", X = 699, Y = 351, Width = 42, Height = 74 },  -- grown candle
   { Name = "diff_4", Image = "df_bakery/diff_05.png", X = 565, Y = 300, Width = 32, Height = 38 },  -- recoloured egg
   { Name = "diff_5", Image = "df_bakery/diff_08.png", X = 636, Y = 526, Width = 49, Height = 43 },  -- removed donut
   { Name = "diff_6", Image = "df_bakery/diff_14.png", X = 950, Y = 242, Width = 37, Height = 65 },  -- added balloon
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
