-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_03.png", X = 896, Y = 608, Width = 86, Height = 60 },  -- moved tea_kettle
   { Name = "diff_2", Image = "df_inn/diff_08.png", X = 895, Y = 268, Width = 64, Height = 48 },  -- removed teapot
   { Name = "diff_3", Image = "df_inn/diff_12.png", X = 792, Y = 682, Width = 74, Height = 45 },  -- recoloured hat
   { Name = "diff_4", Image = "df_inn/diff_07.png", X = 837, Y = 273, Width = 49, Height = 43 },  -- recoloured mug
   { Name = "diff_5", Image = "df_inn/diff_01.png", X = 617, Y = 300, Width = 69, Height = 44 },  -- removed spyglass
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
