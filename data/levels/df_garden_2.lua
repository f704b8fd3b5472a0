-- Flower Garden, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_05.png", X = 930, Y = 625, Width = 45, Height = 57 },  -- recoloured glove
   { Name = "diff_2", Image = "df_garden/diff_04.png", X = 693, Y = 481, Width = 66, Height = 73 },  -- moved tulip
   { Name = "diff_3", Image = "df_garden/diff_01.png", X = 905, Y = 411, Width = 58, Height = 72 },  -- recoloured birdhouse
   { Name = "diff_4", Image = "df_garden/diff_11.png", X = 822, Y = 492, Width = 39, Height = 61 },  -- recoloured pinecone
   { Name = "diff_5", Image = "df_garden/diff_13.png", X = 830, Y = 668, Width = 41, Height = 42 },  -- added dice
   { Name = "diff_6", Image = "df_garden/diff_12.png", X = 853, Y = 412, Width = 37, Height = 64 },  -- added balloon
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
