-- Music Hall, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_03.png", X = 650, Y = 391, Width = 67, Height = 64 },  -- moved metronome
   { Name = "diff_2", Image = "df_musichall/diff_08.png", X = 934, Y = 372, Width = 65, Height = 84 },  -- moved violin
   { Name = "diff_3", Image = "df_musichall/diff_09.png", X = 659, Y = 664, Width = 56, Height = 60 },  -- moved medal
   { Name = "diff_4", Image = "df_musichall/diff_06.png", X = 553, Y = 385, Width = 74, Height = 71 },  -- mirrored lute
   { Name = "diff_5", Image = "df_musichall/diff_12.png", X = 839, Y = 537, Width = 43, Height = 54 },  -- recoloured vase
   { Name = "diff_6", Image = "df_musichall/diff_02.png", X = 788, Y = 681, Width = 77, Height = 48 },  -- moved crown
   { Name = "diff_7", Image = "df_musichall/diff_10.png", X = 785, Y = 388, Width = 58, Height = 67 },  -- removed lyre
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
