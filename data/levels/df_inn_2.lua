-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_07.png", X = 790, Y = 420, Width = 53, Height = 38 },  -- recoloured cheese
   { Name = "diff_2", Image = "df_inn/diff_02.png", X = 599, Y = 521, Width = 47, Height = 47 },  -- removed apple
   { Name = "diff_3", Image = "df_inn/diff_10.png", X = 939, Y = 665, Width = 77, Height = 63 },  -- moved boot
   { Name = "diff_4", Image = "df_inn/diff_05.png", X = 684, Y = 397, Width = 39, Height = 46 },  -- recoloured violin
   { Name = "diff_5", Image = "df_inn/diff_14.png", X = 553, Y = 631, Width = 47, Height = 38 },  -- added bird
   { Name = "diff_6", Image = "df_inn/diff_11.png", X = 858, Y = 426, Width = 42, Height = 26 },  -- mirrored bread
   { Name = "diff_7", Image = "df_inn/diff_01.png", X = 756, Y = 351, Width = 35, Height = 38 },  -- recoloured lantern
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
