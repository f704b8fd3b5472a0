-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_09.png", X = 679, Y = 232, Width = 48, Height = 43 },  -- added butterfly
   { Name = "diff_2", Image = "df_library/diff_14.png", X = 571, Y = 664, Width = 42, Height = 41 },  -- added ball
   { Name = "diff_3", Image = "df_library/diff_08.png", X = 581, Y = 526, Width = 36, Height = 63 },  -- added balloon
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 944, Y = 682, Width = 53, Height = 41 },  -- added bird
   { Name = "diff_5", Image = "df_library/diff_13.png", X = 800, Y = 617, Width = 36, Height = 41 },  -- added ladybird
   { Name = "diff_6", Image = "df_library/diff_06.png", X = 613, Y = 424, Width = 31, Height = 68 },  -- recoloured quill
   { Name = "diff_7", Image = "df_library/diff_11.png", X = 945, Y = 384, Width = 36, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
