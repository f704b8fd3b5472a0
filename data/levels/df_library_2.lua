-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_11.png", X = 778, Y = 623, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_2", Image = "df_library/diff_13.png", X = 938, Y = 635, Width = 41, Height = 40 },  -- added apple
   { Name = "diff_3", Image = "df_library/diff_06.png", X = 613, Y = 424, Width = 31, Height = 68 },  -- recoloured quill
   { Name = "diff_4", Image = "df_library/diff_03.png", X = 575, Y = 635, Width = 190, Height = 65 },  -- moved magnifier
   { Name = "diff_5", Image = "df_library/diff_09.png", X = 778, Y = 353, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_library/diff_12.png", X = 613, Y = 309, Width = 36, Height = 62 },  -- added balloon
   { Name = "diff_7", Image = "df_library/diff_10.png", X = 917, Y = 380, Width = 41, Height = 47 },  -- added seashell
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
