-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_03.png", X = 873, Y = 266, Width = 86, Height = 48 },  -- moved teapot
   { Name = "diff_2", Image = "df_inn/diff_09.png", X = 698, Y = 525, Width = 54, Height = 39 },  -- moved egg
   { Name = "diff_3", Image = "df_inn/diff_08.png", X = 928, Y = 156, Width = 68, Height = 53 },  -- moved honey_pot
   { Name = "diff_4", Image = "df_inn/diff_13.png", X = 919, Y = 421, Width = 55, Height = 39 },  -- recoloured kettle
   { Name = "diff_5", Image = "df_inn/diff_12.png", X = 792, Y = 680, Width = 68, Height = 42 },  -- recoloured hat
   { Name = "diff_6", Image = "df_inn/diff_06.png", X = 841, Y = 142, Width = 31, Height = 64 },  -- recoloured bottle
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
