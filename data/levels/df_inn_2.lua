-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_02.png", X = 936, Y = 697, Width = 65, Height = 33 },  -- removed plate
   { Name = "diff_2", Image = "df_inn/diff_14.png", X = 950, Y = 154, Width = 46, Height = 55 },  -- removed honey_pot
   { Name = "diff_3", Image = "df_inn/diff_06.png", X = 538, Y = 525, Width = 67, Height = 40 },  -- mirrored fish
   { Name = "diff_4", Image = "df_inn/diff_13.png", X = 551, Y = 278, Width = 63, Height = 63 },  -- recoloured ship_wheel
   { Name = "diff_5", Image = "df_inn/diff_05.png", X = 652, Y = 424, Width = 71, Height = 43 },  -- mirrored rope
   { Name = "diff_6", Image = "df_inn/diff_10.png", X = 642, Y = 541, Width = 64, Height = 25 },  -- removed spoon
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
