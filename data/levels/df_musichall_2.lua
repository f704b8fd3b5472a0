-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_03.png", X = 678, Y = 565, Width = 76, Height = 33 },  -- moved glasses
   { Name = "diff_2", Image = "df_musichall/diff_14.png", X = 873, Y = 629, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_3", Image = "df_musichall/diff_07.png", X = 869, Y = 386, Width = 39, Height = 69 },  -- recoloured balloon
   { Name = "diff_4", Image = "df_musichall/diff_12.png", X = 618, Y = 615, Width = 40, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_musichall/diff_11.png", X = 808, Y = 602, Width = 58, Height = 55 },  -- mirrored tambourine
   { Name = "diff_6", Image = "df_musichall/diff_06.png", X = 661, Y = 666, Width = 38, Height = 59 },  -- recoloured medal
   { Name = "diff_7", Image = "df_musichall/diff_13.png", X = 722, Y = 684, Width = 36, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
