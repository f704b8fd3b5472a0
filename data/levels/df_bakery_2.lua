-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_11.png", X = 537, Y = 532, Width = 85, Height = 37 },  -- mirrored baguette
   { Name = "diff_2", Image = "df_bakery/diff_02.png", X = 847, Y = 524, Width = 58, Height = 42 },  -- removed cheese
   { Name = "diff_3", Image = "df_bakery/diff_12.png", X = 843, Y = 143, Width = 57, Height = 58 },  -- recoloured wall_clock
   { Name = "diff_4", Image = "df_bakery/diff_08.png", X = 558, Y = 222, Width = 85, Height = 29 },  -- removed rolling_pin
   { Name = "diff_5", Image = "df_bakery/diff_01.png", X = 548, Y = 586, Width = 52, Height = 43 },  -- recoloured pretzel
   { Name = "diff_6", Image = "df_bakery/diff_14.png", X = 705, Y = 626, Width = 53, Height = 43 },  -- added feather
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
