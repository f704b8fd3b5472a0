-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_03.png", X = 773, Y = 594, Width = 67, Height = 44 },  -- moved ring
   { Name = "diff_2", Image = "df_library/diff_01.png", X = 613, Y = 412, Width = 31, Height = 69 },  -- recoloured quill
   { Name = "diff_3", Image = "df_library/diff_12.png", X = 824, Y = 650, Width = 35, Height = 41 },  -- added ladybird
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 581, Y = 507, Width = 36, Height = 64 },  -- added balloon
   { Name = "diff_5", Image = "df_library/diff_11.png", X = 679, Y = 230, Width = 48, Height = 44 },  -- added butterfly
   { Name = "diff_6", Image = "df_library/diff_14.png", X = 543, Y = 674, Width = 56, Height = 41 },  -- added bird
   { Name = "diff_7", Image = "df_library/diff_13.png", X = 732, Y = 646, Width = 54, Height = 42 },  -- added feather
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
