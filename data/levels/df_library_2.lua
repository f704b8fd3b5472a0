-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_04.png", X = 794, Y = 606, Width = 77, Height = 33 },  -- moved teacup
   { Name = "diff_2", Image = "df_library/diff_03.png", X = 802, Y = 445, Width = 74, Height = 41 },  -- grown glasses
   { Name = "diff_3", Image = "df_library/diff_10.png", X = 874, Y = 498, Width = 36, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_library/diff_12.png", X = 824, Y = 650, Width = 35, Height = 41 },  -- added ladybird
   { Name = "diff_5", Image = "df_library/diff_13.png", X = 725, Y = 239, Width = 48, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_library/diff_14.png", X = 543, Y = 674, Width = 56, Height = 41 },  -- added bird
   { Name = "diff_7", Image = "df_library/diff_07.png", X = 891, Y = 160, Width = 67, Height = 68 },  -- recoloured telescope
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
