-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_11.png", X = 538, Y = 531, Width = 68, Height = 41 },  -- mirrored fish
   { Name = "diff_2", Image = "df_inn/diff_14.png", X = 950, Y = 156, Width = 46, Height = 55 },  -- removed honey_pot
   { Name = "diff_3", Image = "df_inn/diff_09.png", X = 652, Y = 426, Width = 71, Height = 43 },  -- removed rope
   { Name = "diff_4", Image = "df_inn/diff_05.png", X = 790, Y = 423, Width = 58, Height = 42 },  -- mirrored cheese
   { Name = "diff_5", Image = "df_inn/diff_02.png", X = 642, Y = 545, Width = 64, Height = 25 },  -- removed spoon
   { Name = "diff_6", Image = "df_inn/diff_10.png", X = 891, Y = 161, Width = 41, Height = 50 },  -- recoloured jar
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
