-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_05.png", X = 841, Y = 138, Width = 34, Height = 73 },  -- recoloured bottle
   { Name = "diff_2", Image = "df_inn/diff_04.png", X = 792, Y = 682, Width = 74, Height = 45 },  -- removed hat
   { Name = "diff_3", Image = "df_inn/diff_08.png", X = 923, Y = 608, Width = 59, Height = 60 },  -- removed tea_kettle
   { Name = "diff_4", Image = "df_inn/diff_12.png", X = 889, Y = 160, Width = 43, Height = 51 },  -- removed jar
   { Name = "diff_5", Image = "df_inn/diff_13.png", X = 779, Y = 402, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_6", Image = "df_inn/diff_03.png", X = 756, Y = 339, Width = 39, Height = 55 },  -- removed lantern
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
