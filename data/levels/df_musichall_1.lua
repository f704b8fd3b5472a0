-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_01.png", X = 713, Y = 387, Width = 74, Height = 68 },  -- moved music_sheet
   { Name = "diff_2", Image = "df_musichall/diff_08.png", X = 934, Y = 372, Width = 66, Height = 84 },  -- moved violin
   { Name = "diff_3", Image = "df_musichall/diff_02.png", X = 778, Y = 534, Width = 68, Height = 62 },  -- moved maracas
   { Name = "diff_4", Image = "df_musichall/diff_05.png", X = 559, Y = 385, Width = 76, Height = 71 },  -- mirrored lute
   { Name = "diff_5", Image = "df_musichall/diff_04.png", X = 650, Y = 391, Width = 49, Height = 64 },  -- removed metronome
   { Name = "diff_6", Image = "df_musichall/diff_10.png", X = 788, Y = 681, Width = 62, Height = 49 },  -- removed crown
   { Name = "diff_7", Image = "df_musichall/diff_09.png", X = 870, Y = 531, Width = 56, Height = 64 },  -- moved candle
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
