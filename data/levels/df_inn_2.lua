-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_06.png", X = 841, Y = 142, Width = 31, Height = 64 },  -- recoloured bottle
   { Name = "diff_2", Image = "df_inn/diff_14.png", X = 889, Y = 158, Width = 44, Height = 51 },  -- removed jar
   { Name = "diff_3", Image = "df_inn/diff_05.png", X = 684, Y = 397, Width = 39, Height = 46 },  -- recoloured violin
   { Name = "diff_4", Image = "df_inn/diff_10.png", X = 939, Y = 665, Width = 77, Height = 63 },  -- moved boot
   { Name = "diff_5", Image = "df_inn/diff_02.png", X = 599, Y = 521, Width = 47, Height = 47 },  -- removed apple
   { Name = "diff_6", Image = "df_inn/diff_08.png", X = 950, Y = 156, Width = 46, Height = 53 },  -- removed honey_pot
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
