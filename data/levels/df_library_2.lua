-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_14.png", X = 836, Y = 679, Width = 39, Height = 41 },  -- added dice
   { Name = "diff_2", Image = "df_library/diff_07.png", X = 613, Y = 412, Width = 31, Height = 69 },  -- recoloured quill
   { Name = "diff_3", Image = "df_library/diff_12.png", X = 911, Y = 532, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_4", Image = "df_library/diff_13.png", X = 665, Y = 350, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_5", Image = "df_library/diff_02.png", X = 892, Y = 657, Width = 63, Height = 34 },  -- removed key
   { Name = "diff_6", Image = "df_library/diff_01.png", X = 776, Y = 638, Width = 51, Height = 53 },  -- recoloured wall_clock
   { Name = "diff_7", Image = "df_library/diff_11.png", X = 886, Y = 383, Width = 36, Height = 43 },  -- added acorn
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
