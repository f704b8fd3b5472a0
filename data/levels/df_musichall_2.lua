-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_11.png", X = 829, Y = 548, Width = 42, Height = 48 },  -- added seashell
   { Name = "diff_2", Image = "df_musichall/diff_10.png", X = 608, Y = 623, Width = 71, Height = 38 },  -- removed trumpet
   { Name = "diff_3", Image = "df_musichall/diff_14.png", X = 714, Y = 619, Width = 41, Height = 39 },  -- added apple
   { Name = "diff_4", Image = "df_musichall/diff_05.png", X = 860, Y = 400, Width = 58, Height = 56 },  -- mirrored tambourine
   { Name = "diff_5", Image = "df_musichall/diff_07.png", X = 661, Y = 669, Width = 38, Height = 58 },  -- recoloured medal
   { Name = "diff_6", Image = "df_musichall/diff_12.png", X = 721, Y = 686, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_7", Image = "df_musichall/diff_01.png", X = 665, Y = 578, Width = 83, Height = 18 },  -- recoloured flute
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
