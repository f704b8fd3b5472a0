-- Orchard Farm, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_10.png", X = 803, Y = 363, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_2", Image = "df_orchard/diff_12.png", X = 631, Y = 630, Width = 41, Height = 40 },  -- added dice
   { Name = "diff_3", Image = "df_orchard/diff_08.png", X = 659, Y = 679, Width = 160, Height = 55 },  -- moved leaf
   { Name = "diff_4", Image = "df_orchard/diff_09.png", X = 579, Y = 650, Width = 42, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_orchard/diff_02.png", X = 562, Y = 531, Width = 146, Height = 48 },  -- moved apple
   { Name = "diff_6", Image = "df_orchard/diff_03.png", X = 831, Y = 670, Width = 112, Height = 59 },  -- moved pinecone
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
