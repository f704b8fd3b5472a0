-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_04.png", X = 586, Y = 680, Width = 92, Height = 46 },  -- moved message_bottle
   { Name = "diff_2", Image = "df_inn/diff_13.png", X = 919, Y = 421, Width = 55, Height = 39 },  -- recoloured tea_kettle
   { Name = "diff_3", Image = "df_inn/diff_07.png", X = 790, Y = 420, Width = 54, Height = 38 },  -- recoloured cheese
   { Name = "diff_4", Image = "df_inn/diff_09.png", X = 671, Y = 525, Width = 59, Height = 39 },  -- moved egg
   { Name = "diff_5", Image = "df_inn/diff_12.png", X = 792, Y = 680, Width = 68, Height = 42 },  -- recoloured hat
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
