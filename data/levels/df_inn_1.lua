-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_07.png", X = 792, Y = 680, Width = 74, Height = 46 },  -- recoloured hat
   { Name = "diff_2", Image = "df_inn/diff_09.png", X = 787, Y = 410, Width = 71, Height = 51 },  -- grown cheese
   { Name = "diff_3", Image = "df_inn/diff_08.png", X = 837, Y = 269, Width = 50, Height = 44 },  -- removed mug
   { Name = "diff_4", Image = "df_inn/diff_03.png", X = 686, Y = 297, Width = 82, Height = 45 },  -- grown pie
   { Name = "diff_5", Image = "df_inn/diff_12.png", X = 841, Y = 137, Width = 34, Height = 72 },  -- recoloured bottle
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
