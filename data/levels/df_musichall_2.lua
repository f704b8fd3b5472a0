-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_14.png", X = 849, Y = 226, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_2", Image = "df_musichall/diff_13.png", X = 931, Y = 650, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_3", Image = "df_musichall/diff_07.png", X = 888, Y = 532, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "diff_4", Image = "df_musichall/diff_06.png", X = 661, Y = 666, Width = 38, Height = 59 },  -- recoloured medal
   { Name = "diff_5", Image = "df_musichall/diff_11.png", X = 641, Y = 553, Width = 36, Height = 42 },  -- added ladybird
   { Name = "diff_6", Image = "df_musichall/diff_12.png", X = 593, Y = 651, Width = 43, Height = 46 },  -- added leaf
   { Name = "diff_7", Image = "df_musichall/diff_02.png", X = 683, Y = 572, Width = 103, Height = 19 },  -- moved flute
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
