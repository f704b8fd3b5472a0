-- Flower Garden, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_10.png", X = 651, Y = 295, Width = 81, Height = 46 },  -- moved butterfly
   { Name = "diff_2", Image = "df_garden/diff_09.png", X = 607, Y = 663, Width = 57, Height = 62 },  -- mirrored boot
   { Name = "diff_3", Image = "df_garden/diff_05.png", X = 643, Y = 491, Width = 75, Height = 58 },  -- mirrored watering_can
   { Name = "diff_4", Image = "df_garden/diff_04.png", X = 902, Y = 613, Width = 73, Height = 57 },  -- moved glove
   { Name = "diff_5", Image = "df_garden/diff_07.png", X = 532, Y = 653, Width = 51, Height = 64 },  -- recoloured bucket
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
