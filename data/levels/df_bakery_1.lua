-- Bakery Lane, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_09.png", X = 839, Y = 128, Width = 72, Height = 73 },  -- grown wall_clock
   { Name = "diff_2", Image = "df_bakery/diff_01.png", X = 847, Y = 525, Width = 57, Height = 41 },  -- recoloured cheese
   { Name = "diff_3", Image = "df_bakery/diff_07.png", X = 538, Y = 532, Width = 83, Height = 36 },  -- recoloured baguette
   { Name = "diff_4", Image = "df_bakery/diff_08.png", X = 908, Y = 468, Width = 69, Height = 43 },  -- removed hat
   { Name = "diff_5", Image = "df_bakery/diff_11.png", X = 916, Y = 534, Width = 68, Height = 34 },  -- recoloured plate
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
