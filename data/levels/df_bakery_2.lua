-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_12.png", X = 881, Y = 674, Width = 41, Height = 43 },  -- added ball
   { Name = "diff_2", Image = "df_bakery/diff_10.png", X = 950, Y = 261, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_bakery/diff_06.png", X = 565, Y = 304, Width = 32, Height = 38 },  -- recoloured egg
   { Name = "diff_4", Image = "df_bakery/diff_13.png", X = 664, Y = 238, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_5", Image = "df_bakery/diff_09.png", X = 545, Y = 214, Width = 51, Height = 44 },  -- added feather
   { Name = "diff_6", Image = "df_bakery/diff_14.png", X = 669, Y = 673, Width = 41, Height = 48 },  -- added seashell
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
