-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_04.png", X = 747, Y = 529, Width = 55, Height = 67 },  -- removed music_sheet
   { Name = "diff_2", Image = "df_musichall/diff_09.png", X = 763, Y = 381, Width = 48, Height = 44 },  -- added butterfly
   { Name = "diff_3", Image = "df_musichall/diff_12.png", X = 928, Y = 679, Width = 41, Height = 47 },  -- added seashell
   { Name = "diff_4", Image = "df_musichall/diff_05.png", X = 659, Y = 667, Width = 40, Height = 60 },  -- accent medal
   { Name = "diff_5", Image = "df_musichall/diff_07.png", X = 873, Y = 632, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_6", Image = "df_musichall/diff_08.png", X = 775, Y = 656, Width = 43, Height = 41 },  -- added apple
   { Name = "diff_7", Image = "df_musichall/diff_03.png", X = 860, Y = 399, Width = 125, Height = 57 },  -- moved tambourine
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
