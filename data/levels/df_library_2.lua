-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_03.png", X = 740, Y = 706, Width = 89, Height = 23 },  -- grown pencil
   { Name = "diff_2", Image = "df_library/diff_13.png", X = 778, Y = 352, Width = 49, Height = 39 },  -- added butterfly
   { Name = "diff_3", Image = "df_library/diff_14.png", X = 742, Y = 438, Width = 54, Height = 42 },  -- added feather
   { Name = "diff_4", Image = "df_library/diff_08.png", X = 798, Y = 594, Width = 41, Height = 44 },  -- removed ring
   { Name = "diff_5", Image = "df_library/diff_11.png", X = 944, Y = 393, Width = 62, Height = 33 },  -- mirrored key
   { Name = "diff_6", Image = "df_library/diff_06.png", X = 893, Y = 174, Width = 46, Height = 38 },  -- recoloured telescope
   { Name = "diff_7", Image = "df_library/diff_05.png", X = 807, Y = 451, Width = 56, Height = 30 },  -- recoloured glasses
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
