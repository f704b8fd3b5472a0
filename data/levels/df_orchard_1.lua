-- Orchard Farm, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_03.png", X = 839, Y = 524, Width = 71, Height = 52 },  -- grown cheese
   { Name = "diff_2", Image = "df_orchard/diff_10.png", X = 631, Y = 688, Width = 62, Height = 45 },  -- removed snail
   { Name = "diff_3", Image = "df_orchard/diff_07.png", X = 867, Y = 400, Width = 60, Height = 51 },  -- recoloured basket
   { Name = "diff_4", Image = "df_orchard/diff_02.png", X = 905, Y = 668, Width = 38, Height = 59 },  -- removed pinecone
   { Name = "diff_5", Image = "df_orchard/diff_05.png", X = 532, Y = 326, Width = 46, Height = 37 },  -- recoloured butterfly
   { Name = "diff_6", Image = "df_orchard/diff_09.png", X = 812, Y = 377, Width = 48, Height = 72 },  -- mirrored axe
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
