-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_07.png", X = 555, Y = 423, Width = 48, Height = 59 },  -- recoloured book
   { Name = "diff_2", Image = "df_library/diff_02.png", X = 753, Y = 439, Width = 61, Height = 43 },  -- removed letter
   { Name = "diff_3", Image = "df_library/diff_08.png", X = 954, Y = 172, Width = 44, Height = 55 },  -- removed glove
   { Name = "diff_4", Image = "df_library/diff_05.png", X = 600, Y = 549, Width = 45, Height = 56 },  -- removed vase
   { Name = "diff_5", Image = "df_library/diff_14.png", X = 780, Y = 685, Width = 39, Height = 41 },  -- added dice
   { Name = "diff_6", Image = "df_library/diff_01.png", X = 681, Y = 315, Width = 52, Height = 53 },  -- recoloured wall_clock
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
