-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_07.png", X = 660, Y = 446, Width = 56, Height = 50 },  -- recoloured toy_boat
   { Name = "diff_2", Image = "df_festival/diff_11.png", X = 937, Y = 264, Width = 50, Height = 44 },  -- added butterfly
   { Name = "diff_3", Image = "df_festival/diff_12.png", X = 689, Y = 627, Width = 52, Height = 39 },  -- added snail
   { Name = "diff_4", Image = "df_festival/diff_01.png", X = 705, Y = 674, Width = 55, Height = 54 },  -- recoloured tambourine
   { Name = "diff_5", Image = "df_festival/diff_13.png", X = 748, Y = 621, Width = 35, Height = 41 },  -- added ladybird
   { Name = "diff_6", Image = "df_festival/diff_05.png", X = 665, Y = 548, Width = 47, Height = 56 },  -- accent spinning_top
   { Name = "diff_7", Image = "df_festival/diff_06.png", X = 889, Y = 570, Width = 73, Height = 44 },  -- mirrored hat
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
