-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_11.png", X = 923, Y = 609, Width = 59, Height = 59 },  -- recoloured tea_kettle
   { Name = "diff_2", Image = "df_inn/diff_13.png", X = 841, Y = 138, Width = 34, Height = 73 },  -- recoloured bottle
   { Name = "diff_3", Image = "df_inn/diff_10.png", X = 677, Y = 384, Width = 55, Height = 55 },  -- removed wall_clock
   { Name = "diff_4", Image = "df_inn/diff_14.png", X = 897, Y = 422, Width = 42, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_inn/diff_08.png", X = 792, Y = 682, Width = 74, Height = 45 },  -- removed hat
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
