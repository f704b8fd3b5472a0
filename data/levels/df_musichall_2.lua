-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_06.png", X = 557, Y = 413, Width = 44, Height = 39 },  -- recoloured lute
   { Name = "diff_2", Image = "df_musichall/diff_04.png", X = 613, Y = 554, Width = 69, Height = 37 },  -- removed trumpet
   { Name = "diff_3", Image = "df_musichall/diff_07.png", X = 861, Y = 396, Width = 52, Height = 53 },  -- recoloured tambourine
   { Name = "diff_4", Image = "df_musichall/diff_13.png", X = 778, Y = 534, Width = 28, Height = 35 },  -- recoloured maracas
   { Name = "diff_5", Image = "df_musichall/diff_12.png", X = 545, Y = 707, Width = 56, Height = 29 },  -- recoloured glasses
   { Name = "diff_6", Image = "df_musichall/diff_01.png", X = 904, Y = 704, Width = 38, Height = 28 },  -- recoloured ring
   { Name = "diff_7", Image = "df_musichall/diff_11.png", X = 839, Y = 556, Width = 42, Height = 19 },  -- accent vase
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
