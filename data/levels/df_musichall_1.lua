-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_04.png", X = 747, Y = 529, Width = 55, Height = 67 },  -- removed music_sheet
   { Name = "diff_2", Image = "df_musichall/diff_05.png", X = 659, Y = 667, Width = 40, Height = 60 },  -- accent medal
   { Name = "diff_3", Image = "df_musichall/diff_14.png", X = 547, Y = 684, Width = 41, Height = 39 },  -- added apple
   { Name = "diff_4", Image = "df_musichall/diff_02.png", X = 650, Y = 394, Width = 48, Height = 62 },  -- accent metronome
   { Name = "diff_5", Image = "df_musichall/diff_07.png", X = 788, Y = 683, Width = 184, Height = 49 },  -- moved crown
   { Name = "diff_6", Image = "df_musichall/diff_13.png", X = 613, Y = 556, Width = 55, Height = 41 },  -- added bird
   { Name = "diff_7", Image = "df_musichall/diff_10.png", X = 850, Y = 552, Width = 36, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
