-- Orchard Farm, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_01.png", X = 953, Y = 559, Width = 44, Height = 35 },  -- recoloured bucket
   { Name = "diff_2", Image = "df_orchard/diff_08.png", X = 730, Y = 507, Width = 76, Height = 71 },  -- grown pumpkin
   { Name = "diff_3", Image = "df_orchard/diff_03.png", X = 838, Y = 524, Width = 72, Height = 52 },  -- grown cheese
   { Name = "diff_4", Image = "df_orchard/diff_07.png", X = 867, Y = 400, Width = 60, Height = 51 },  -- recoloured basket
   { Name = "diff_5", Image = "df_orchard/diff_02.png", X = 905, Y = 668, Width = 38, Height = 59 },  -- removed pinecone
   { Name = "diff_6", Image = "df_orchard/diff_05.png", X = 532, Y = 326, Width = 46, Height = 37 },  -- recoloured butterfly
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
