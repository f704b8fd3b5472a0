-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_12.png", X = 935, Y = 374, Width = 46, Height = 81 },  -- recoloured violin
   { Name = "diff_2", Image = "df_musichall/diff_14.png", X = 591, Y = 651, Width = 46, Height = 47 },  -- added leaf
   { Name = "diff_3", Image = "df_musichall/diff_04.png", X = 888, Y = 531, Width = 38, Height = 64 },  -- removed candle
   { Name = "diff_4", Image = "df_musichall/diff_05.png", X = 715, Y = 389, Width = 53, Height = 65 },  -- mirrored music_sheet
   { Name = "diff_5", Image = "df_musichall/diff_01.png", X = 614, Y = 555, Width = 70, Height = 38 },  -- recoloured trumpet
   { Name = "diff_6", Image = "df_musichall/diff_11.png", X = 696, Y = 565, Width = 58, Height = 33 },  -- recoloured glasses
   { Name = "diff_7", Image = "df_musichall/diff_07.png", X = 651, Y = 391, Width = 47, Height = 63 },  -- recoloured metronome
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
