-- Flower Garden, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_05.png", X = 530, Y = 653, Width = 54, Height = 67 },  -- removed bucket
   { Name = "diff_2", Image = "df_garden/diff_09.png", X = 822, Y = 492, Width = 40, Height = 61 },  -- removed pinecone
   { Name = "diff_3", Image = "df_garden/diff_07.png", X = 680, Y = 299, Width = 51, Height = 42 },  -- recoloured butterfly
   { Name = "diff_4", Image = "df_garden/diff_11.png", X = 577, Y = 213, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_5", Image = "df_garden/diff_10.png", X = 827, Y = 643, Width = 42, Height = 41 },  -- added apple
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
