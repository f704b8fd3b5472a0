-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_01.png", X = 713, Y = 387, Width = 74, Height = 68 },  -- moved music_sheet
   { Name = "diff_2", Image = "df_musichall/diff_08.png", X = 934, Y = 372, Width = 65, Height = 84 },  -- moved violin
   { Name = "diff_3", Image = "df_musichall/diff_03.png", X = 737, Y = 145, Width = 63, Height = 65 },  -- moved paper_lantern
   { Name = "diff_4", Image = "df_musichall/diff_05.png", X = 553, Y = 385, Width = 75, Height = 71 },  -- mirrored lute
   { Name = "diff_5", Image = "df_musichall/diff_10.png", X = 860, Y = 396, Width = 58, Height = 57 },  -- removed tambourine
   { Name = "diff_6", Image = "df_musichall/diff_09.png", X = 769, Y = 681, Width = 81, Height = 49 },  -- moved crown
   { Name = "diff_7", Image = "df_musichall/diff_04.png", X = 650, Y = 391, Width = 49, Height = 64 },  -- removed metronome
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
