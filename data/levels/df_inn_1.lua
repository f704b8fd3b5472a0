-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_09.png", X = 892, Y = 404, Width = 86, Height = 60 },  -- moved tea_kettle
   { Name = "diff_2", Image = "df_inn/diff_04.png", X = 730, Y = 336, Width = 65, Height = 57 },  -- moved lantern
   { Name = "diff_3", Image = "df_inn/diff_08.png", X = 947, Y = 141, Width = 59, Height = 68 },  -- grown honey_pot
   { Name = "diff_4", Image = "df_inn/diff_10.png", X = 792, Y = 680, Width = 100, Height = 46 },  -- moved hat
   { Name = "diff_5", Image = "df_inn/diff_06.png", X = 841, Y = 137, Width = 34, Height = 72 },  -- recoloured bottle
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
