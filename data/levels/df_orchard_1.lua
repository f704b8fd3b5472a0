-- Orchard Farm, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_08.png", X = 732, Y = 521, Width = 60, Height = 58 },  -- removed pumpkin
   { Name = "diff_2", Image = "df_orchard/diff_04.png", X = 777, Y = 594, Width = 53, Height = 78 },  -- removed sunflower
   { Name = "diff_3", Image = "df_orchard/diff_03.png", X = 905, Y = 670, Width = 38, Height = 58 },  -- removed pinecone
   { Name = "diff_4", Image = "df_orchard/diff_07.png", X = 532, Y = 327, Width = 48, Height = 41 },  -- recoloured butterfly
   { Name = "diff_5", Image = "df_orchard/diff_10.png", X = 764, Y = 679, Width = 55, Height = 55 },  -- removed leaf
   { Name = "diff_6", Image = "df_orchard/diff_05.png", X = 928, Y = 419, Width = 58, Height = 37 },  -- recoloured watermelon
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
