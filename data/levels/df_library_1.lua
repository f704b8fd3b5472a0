-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_02.png", X = 753, Y = 435, Width = 57, Height = 40 },  -- removed letter
   { Name = "diff_2", Image = "df_library/diff_08.png", X = 633, Y = 648, Width = 80, Height = 54 },  -- grown treasure_map
   { Name = "diff_3", Image = "df_library/diff_04.png", X = 889, Y = 159, Width = 93, Height = 68 },  -- moved telescope
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 681, Y = 314, Width = 47, Height = 51 },  -- removed wall_clock
   { Name = "diff_5", Image = "df_library/diff_07.png", X = 888, Y = 645, Width = 69, Height = 42 },  -- recoloured hat
   { Name = "diff_6", Image = "df_library/diff_12.png", X = 563, Y = 658, Width = 55, Height = 40 },  -- added snail
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
