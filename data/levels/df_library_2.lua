-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_03.png", X = 613, Y = 423, Width = 31, Height = 69 },  -- removed quill
   { Name = "diff_2", Image = "df_library/diff_08.png", X = 725, Y = 568, Width = 70, Height = 68 },  -- removed telescope
   { Name = "diff_3", Image = "df_library/diff_13.png", X = 951, Y = 186, Width = 34, Height = 42 },  -- added ladybird
   { Name = "diff_4", Image = "df_library/diff_11.png", X = 541, Y = 270, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_5", Image = "df_library/diff_10.png", X = 741, Y = 214, Width = 36, Height = 64 },  -- added balloon
   { Name = "diff_6", Image = "df_library/diff_12.png", X = 917, Y = 380, Width = 41, Height = 47 },  -- added seashell
   { Name = "diff_7", Image = "df_library/diff_14.png", X = 859, Y = 631, Width = 36, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
