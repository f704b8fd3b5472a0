-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_03.png", X = 631, Y = 392, Width = 68, Height = 64 },  -- moved metronome
   { Name = "diff_2", Image = "df_musichall/diff_08.png", X = 934, Y = 373, Width = 47, Height = 83 },  -- removed violin
   { Name = "diff_3", Image = "df_musichall/diff_09.png", X = 788, Y = 683, Width = 80, Height = 49 },  -- moved crown
   { Name = "diff_4", Image = "df_musichall/diff_06.png", X = 714, Y = 394, Width = 52, Height = 62 },  -- mirrored maracas
   { Name = "diff_5", Image = "df_musichall/diff_04.png", X = 785, Y = 390, Width = 60, Height = 66 },  -- removed lyre
   { Name = "diff_6", Image = "df_musichall/diff_02.png", X = 898, Y = 532, Width = 56, Height = 64 },  -- moved candle
   { Name = "diff_7", Image = "df_musichall/diff_13.png", X = 873, Y = 632, Width = 54, Height = 40 },  -- added snail
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
