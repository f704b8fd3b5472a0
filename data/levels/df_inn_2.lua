-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_07.png", X = 579, Y = 426, Width = 63, Height = 64 },  -- recoloured ship_wheel
   { Name = "diff_2", Image = "df_inn/diff_05.png", X = 938, Y = 664, Width = 59, Height = 65 },  -- mirrored boot
   { Name = "diff_3", Image = "df_inn/diff_02.png", X = 543, Y = 525, Width = 63, Height = 40 },  -- removed fish
   { Name = "diff_4", Image = "df_inn/diff_01.png", X = 698, Y = 526, Width = 34, Height = 39 },  -- recoloured egg
   { Name = "diff_5", Image = "df_inn/diff_11.png", X = 789, Y = 419, Width = 58, Height = 42 },  -- mirrored cheese
   { Name = "diff_6", Image = "df_inn/diff_13.png", X = 891, Y = 159, Width = 41, Height = 50 },  -- recoloured jar
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
