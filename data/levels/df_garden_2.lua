-- Flower Garden, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_02.png", X = 914, Y = 339, Width = 58, Height = 74 },  -- removed birdhouse
   { Name = "diff_2", Image = "df_garden/diff_03.png", X = 867, Y = 480, Width = 93, Height = 75 },  -- moved shears
   { Name = "diff_3", Image = "df_garden/diff_06.png", X = 670, Y = 645, Width = 73, Height = 46 },  -- recoloured hat
   { Name = "diff_4", Image = "df_garden/diff_13.png", X = 577, Y = 194, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_5", Image = "df_garden/diff_01.png", X = 822, Y = 491, Width = 39, Height = 60 },  -- recoloured pinecone
   { Name = "diff_6", Image = "df_garden/diff_08.png", X = 580, Y = 571, Width = 42, Height = 51 },  -- removed acorn
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
