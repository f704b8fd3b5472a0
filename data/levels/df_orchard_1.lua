-- Orchard Farm, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_01.png", X = 952, Y = 539, Width = 51, Height = 64 },  -- recoloured bucket
   { Name = "diff_2", Image = "df_orchard/diff_08.png", X = 730, Y = 507, Width = 76, Height = 72 },  -- grown pumpkin
   { Name = "diff_3", Image = "df_orchard/diff_03.png", X = 838, Y = 523, Width = 72, Height = 53 },  -- grown cheese
   { Name = "diff_4", Image = "df_orchard/diff_07.png", X = 867, Y = 400, Width = 63, Height = 54 },  -- recoloured basket
   { Name = "diff_5", Image = "df_orchard/diff_02.png", X = 905, Y = 668, Width = 38, Height = 59 },  -- removed pinecone
   { Name = "diff_6", Image = "df_orchard/diff_05.png", X = 532, Y = 325, Width = 48, Height = 41 },  -- recoloured butterfly
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
