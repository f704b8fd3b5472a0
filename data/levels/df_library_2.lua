-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_12.png", X = 830, Y = 658, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_2", Image = "df_library/diff_07.png", X = 613, Y = 424, Width = 31, Height = 68 },  -- recoloured quill
   { Name = "diff_3", Image = "df_library/diff_02.png", X = 893, Y = 658, Width = 62, Height = 34 },  -- removed key
   { Name = "diff_4", Image = "df_library/diff_11.png", X = 874, Y = 518, Width = 36, Height = 62 },  -- added balloon
   { Name = "diff_5", Image = "df_library/diff_01.png", X = 681, Y = 315, Width = 52, Height = 53 },  -- recoloured wall_clock
   { Name = "diff_6", Image = "df_library/diff_14.png", X = 628, Y = 691, Width = 53, Height = 42 },  -- added bird
   { Name = "diff_7", Image = "df_library/diff_13.png", X = 886, Y = 386, Width = 36, Height = 42 },  -- added acorn
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
