-- Flower Garden, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_08.png", X = 530, Y = 651, Width = 54, Height = 67 },  -- removed bucket
   { Name = "diff_2", Image = "df_garden/diff_06.png", X = 649, Y = 492, Width = 69, Height = 57 },  -- recoloured watering_can
   { Name = "diff_3", Image = "df_garden/diff_10.png", X = 607, Y = 663, Width = 57, Height = 62 },  -- mirrored boot
   { Name = "diff_4", Image = "df_garden/diff_04.png", X = 893, Y = 623, Width = 73, Height = 58 },  -- moved glove
   { Name = "diff_5", Image = "df_garden/diff_02.png", X = 914, Y = 339, Width = 58, Height = 74 },  -- removed birdhouse
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
