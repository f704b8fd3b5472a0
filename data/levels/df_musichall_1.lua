-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_10.png", X = 860, Y = 396, Width = 58, Height = 57 },  -- removed tambourine
   { Name = "diff_2", Image = "df_musichall/diff_08.png", X = 778, Y = 534, Width = 68, Height = 62 },  -- moved maracas
   { Name = "diff_3", Image = "df_musichall/diff_02.png", X = 659, Y = 664, Width = 58, Height = 61 },  -- moved medal
   { Name = "diff_4", Image = "df_musichall/diff_03.png", X = 544, Y = 385, Width = 91, Height = 71 },  -- moved lute
   { Name = "diff_5", Image = "df_musichall/diff_09.png", X = 769, Y = 681, Width = 81, Height = 49 },  -- moved crown
   { Name = "diff_6", Image = "df_musichall/diff_13.png", X = 937, Y = 691, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_7", Image = "df_musichall/diff_06.png", X = 786, Y = 389, Width = 59, Height = 65 },  -- recoloured lyre
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
