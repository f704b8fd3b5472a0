-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_09.png", X = 937, Y = 690, Width = 79, Height = 38 },  -- moved bread
   { Name = "diff_2", Image = "df_inn/diff_08.png", X = 837, Y = 269, Width = 49, Height = 44 },  -- removed mug
   { Name = "diff_3", Image = "df_inn/diff_03.png", X = 538, Y = 514, Width = 80, Height = 51 },  -- grown fish
   { Name = "diff_4", Image = "df_inn/diff_12.png", X = 841, Y = 137, Width = 34, Height = 72 },  -- recoloured bottle
   { Name = "diff_5", Image = "df_inn/diff_14.png", X = 923, Y = 544, Width = 59, Height = 60 },  -- removed tea_kettle
   { Name = "diff_6", Image = "df_inn/diff_13.png", X = 950, Y = 158, Width = 46, Height = 51 },  -- recoloured honey_pot
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
