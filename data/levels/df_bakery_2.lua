-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_09.png", X = 537, Y = 532, Width = 85, Height = 37 },  -- mirrored baguette
   { Name = "diff_2", Image = "df_bakery/diff_12.png", X = 710, Y = 648, Width = 54, Height = 42 },  -- added bird
   { Name = "diff_3", Image = "df_bakery/diff_03.png", X = 689, Y = 532, Width = 108, Height = 34 },  -- grown rolling_pin
   { Name = "diff_4", Image = "df_bakery/diff_01.png", X = 565, Y = 300, Width = 29, Height = 34 },  -- recoloured egg
   { Name = "diff_5", Image = "df_bakery/diff_14.png", X = 901, Y = 625, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_6", Image = "df_bakery/diff_13.png", X = 844, Y = 666, Width = 36, Height = 42 },  -- added ladybird
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
