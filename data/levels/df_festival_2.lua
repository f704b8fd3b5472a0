-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_13.png", X = 689, Y = 627, Width = 53, Height = 39 },  -- added snail
   { Name = "diff_2", Image = "df_festival/diff_01.png", X = 555, Y = 446, Width = 56, Height = 50 },  -- recoloured toy_boat
   { Name = "diff_3", Image = "df_festival/diff_12.png", X = 937, Y = 264, Width = 50, Height = 44 },  -- added butterfly
   { Name = "diff_4", Image = "df_festival/diff_07.png", X = 719, Y = 446, Width = 63, Height = 52 },  -- recoloured cake
   { Name = "diff_5", Image = "df_festival/diff_05.png", X = 955, Y = 678, Width = 43, Height = 54 },  -- recoloured bell
   { Name = "diff_6", Image = "df_festival/diff_14.png", X = 748, Y = 621, Width = 35, Height = 41 },  -- added ladybird
   { Name = "diff_7", Image = "df_festival/diff_11.png", X = 572, Y = 558, Width = 59, Height = 46 },  -- accent fan
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
