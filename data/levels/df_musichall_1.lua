-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_08.png", X = 775, Y = 527, Width = 73, Height = 68 },  -- moved music_sheet
   { Name = "diff_2", Image = "df_musichall/diff_10.png", X = 934, Y = 372, Width = 47, Height = 84 },  -- removed violin
   { Name = "diff_3", Image = "df_musichall/diff_09.png", X = 788, Y = 681, Width = 80, Height = 49 },  -- moved crown
   { Name = "diff_4", Image = "df_musichall/diff_03.png", X = 649, Y = 391, Width = 50, Height = 64 },  -- removed metronome
   { Name = "diff_5", Image = "df_musichall/diff_04.png", X = 563, Y = 385, Width = 39, Height = 70 },  -- removed balloon
   { Name = "diff_6", Image = "df_musichall/diff_13.png", X = 937, Y = 691, Width = 41, Height = 40 },  -- added dice
   { Name = "diff_7", Image = "df_musichall/diff_12.png", X = 613, Y = 554, Width = 71, Height = 39 },  -- mirrored trumpet
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
