-- Flower Garden, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_03.png", X = 677, Y = 284, Width = 64, Height = 57 },  -- grown butterfly
   { Name = "diff_2", Image = "df_garden/diff_13.png", X = 822, Y = 491, Width = 36, Height = 56 },  -- recoloured pinecone
   { Name = "diff_3", Image = "df_garden/diff_12.png", X = 920, Y = 358, Width = 40, Height = 33 },  -- recoloured birdhouse
   { Name = "diff_4", Image = "df_garden/diff_02.png", X = 580, Y = 571, Width = 42, Height = 51 },  -- removed acorn
   { Name = "diff_5", Image = "df_garden/diff_10.png", X = 859, Y = 237, Width = 84, Height = 44 },  -- moved bird
   { Name = "diff_6", Image = "df_garden/diff_05.png", X = 971, Y = 665, Width = 26, Height = 56 },  -- recoloured carrot
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
