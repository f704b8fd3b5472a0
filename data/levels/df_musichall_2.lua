-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_07.png", X = 894, Y = 544, Width = 20, Height = 43 },  -- recoloured candle
   { Name = "diff_2", Image = "df_musichall/diff_12.png", X = 860, Y = 397, Width = 54, Height = 51 },  -- mirrored tambourine
   { Name = "diff_3", Image = "df_musichall/diff_06.png", X = 661, Y = 687, Width = 34, Height = 34 },  -- recoloured medal
   { Name = "diff_4", Image = "df_musichall/diff_13.png", X = 659, Y = 630, Width = 33, Height = 37 },  -- added ladybird
   { Name = "diff_5", Image = "df_musichall/diff_14.png", X = 722, Y = 684, Width = 31, Height = 44 },  -- added acorn
   { Name = "diff_6", Image = "df_musichall/diff_02.png", X = 683, Y = 572, Width = 100, Height = 17 },  -- moved flute
   { Name = "diff_7", Image = "df_musichall/diff_11.png", X = 796, Y = 537, Width = 29, Height = 33 },  -- accent maracas
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
