-- Orchard Farm, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_03.png", X = 881, Y = 670, Width = 62, Height = 58 },  -- moved pinecone
   { Name = "diff_2", Image = "df_orchard/diff_07.png", X = 952, Y = 541, Width = 51, Height = 64 },  -- recoloured bucket
   { Name = "diff_3", Image = "df_orchard/diff_01.png", X = 841, Y = 537, Width = 57, Height = 42 },  -- recoloured cheese
   { Name = "diff_4", Image = "df_orchard/diff_08.png", X = 526, Y = 315, Width = 61, Height = 54 },  -- grown butterfly
   { Name = "diff_5", Image = "df_orchard/diff_05.png", X = 777, Y = 594, Width = 52, Height = 77 },  -- recoloured sunflower
   { Name = "diff_6", Image = "df_orchard/diff_04.png", X = 642, Y = 523, Width = 49, Height = 56 },  -- removed cherries
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
