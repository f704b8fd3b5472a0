-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_07.png", X = 861, Y = 396, Width = 57, Height = 57 },  -- recoloured tambourine
   { Name = "diff_2", Image = "df_musichall/diff_06.png", X = 786, Y = 389, Width = 59, Height = 65 },  -- recoloured lyre
   { Name = "diff_3", Image = "df_musichall/diff_01.png", X = 716, Y = 394, Width = 50, Height = 62 },  -- recoloured maracas
   { Name = "diff_4", Image = "df_musichall/diff_05.png", X = 888, Y = 532, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "diff_5", Image = "df_musichall/diff_14.png", X = 742, Y = 689, Width = 34, Height = 41 },  -- added ladybird
   { Name = "diff_6", Image = "df_musichall/diff_11.png", X = 696, Y = 565, Width = 58, Height = 33 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_musichall/diff_02.png", X = 661, Y = 664, Width = 38, Height = 61 },  -- detail medal
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
