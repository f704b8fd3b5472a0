-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_11.png", X = 564, Y = 417, Width = 54, Height = 41 },  -- added bird
   { Name = "diff_2", Image = "df_musichall/diff_10.png", X = 562, Y = 678, Width = 46, Height = 48 },  -- added leaf
   { Name = "diff_3", Image = "df_musichall/diff_14.png", X = 724, Y = 667, Width = 36, Height = 44 },  -- added acorn
   { Name = "diff_4", Image = "df_musichall/diff_02.png", X = 649, Y = 392, Width = 107, Height = 64 },  -- moved metronome
   { Name = "diff_5", Image = "df_musichall/diff_01.png", X = 898, Y = 534, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "diff_6", Image = "df_musichall/diff_06.png", X = 610, Y = 624, Width = 69, Height = 37 },  -- recoloured trumpet
   { Name = "diff_7", Image = "df_musichall/diff_13.png", X = 829, Y = 628, Width = 35, Height = 42 },  -- added ladybird
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
