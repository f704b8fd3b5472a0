-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_02.png", X = 895, Y = 266, Width = 64, Height = 48 },  -- removed teapot
   { Name = "diff_2", Image = "df_inn/diff_06.png", X = 841, Y = 142, Width = 31, Height = 64 },  -- recoloured bottle
   { Name = "diff_3", Image = "df_inn/diff_12.png", X = 684, Y = 397, Width = 39, Height = 46 },  -- recoloured violin
   { Name = "diff_4", Image = "df_inn/diff_04.png", X = 850, Y = 423, Width = 59, Height = 38 },  -- removed bread
   { Name = "diff_5", Image = "df_inn/diff_13.png", X = 950, Y = 167, Width = 43, Height = 38 },  -- recoloured honey_pot
   { Name = "diff_6", Image = "df_inn/diff_03.png", X = 636, Y = 536, Width = 74, Height = 27 },  -- grown spoon
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
