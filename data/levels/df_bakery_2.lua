-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_08.png", X = 843, Y = 145, Width = 58, Height = 58 },  -- removed wall_clock
   { Name = "diff_2", Image = "df_bakery/diff_12.png", X = 558, Y = 215, Width = 55, Height = 41 },  -- added bird
   { Name = "diff_3", Image = "df_bakery/diff_11.png", X = 839, Y = 307, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_4", Image = "df_bakery/diff_05.png", X = 565, Y = 304, Width = 33, Height = 38 },  -- removed egg
   { Name = "diff_5", Image = "df_bakery/diff_13.png", X = 878, Y = 680, Width = 37, Height = 45 },  -- added acorn
   { Name = "diff_6", Image = "df_bakery/diff_03.png", X = 788, Y = 535, Width = 196, Height = 35 },  -- moved plate
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
