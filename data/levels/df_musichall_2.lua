-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_14.png", X = 778, Y = 534, Width = 49, Height = 63 },  -- removed maracas
   { Name = "diff_2", Image = "df_musichall/diff_05.png", X = 737, Y = 155, Width = 42, Height = 41 },  -- recoloured paper_lantern
   { Name = "diff_3", Image = "df_musichall/diff_04.png", X = 613, Y = 554, Width = 69, Height = 37 },  -- removed trumpet
   { Name = "diff_4", Image = "df_musichall/diff_07.png", X = 861, Y = 396, Width = 52, Height = 53 },  -- recoloured tambourine
   { Name = "diff_5", Image = "df_musichall/diff_13.png", X = 545, Y = 707, Width = 55, Height = 29 },  -- recoloured glasses
   { Name = "diff_6", Image = "df_musichall/diff_01.png", X = 904, Y = 704, Width = 37, Height = 28 },  -- recoloured ring
   { Name = "diff_7", Image = "df_musichall/diff_11.png", X = 692, Y = 573, Width = 63, Height = 13 },  -- mirrored flute
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
