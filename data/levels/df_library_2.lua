-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_03.png", X = 773, Y = 594, Width = 66, Height = 44 },  -- moved ring
   { Name = "diff_2", Image = "df_library/diff_01.png", X = 613, Y = 412, Width = 28, Height = 65 },  -- recoloured quill
   { Name = "diff_3", Image = "df_library/diff_11.png", X = 778, Y = 352, Width = 49, Height = 39 },  -- added butterfly
   { Name = "diff_4", Image = "df_library/diff_09.png", X = 553, Y = 421, Width = 49, Height = 60 },  -- mirrored book
   { Name = "diff_5", Image = "df_library/diff_06.png", X = 944, Y = 394, Width = 60, Height = 30 },  -- recoloured key
   { Name = "diff_6", Image = "df_library/diff_13.png", X = 699, Y = 434, Width = 42, Height = 46 },  -- added leaf
   { Name = "diff_7", Image = "df_library/diff_14.png", X = 732, Y = 646, Width = 53, Height = 42 },  -- added feather
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
