-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_06.png", X = 555, Y = 421, Width = 48, Height = 60 },  -- recoloured book
   { Name = "diff_2", Image = "df_library/diff_09.png", X = 633, Y = 648, Width = 81, Height = 57 },  -- grown treasure_map
   { Name = "diff_3", Image = "df_library/diff_05.png", X = 643, Y = 419, Width = 67, Height = 64 },  -- mirrored magnifier
   { Name = "diff_4", Image = "df_library/diff_01.png", X = 606, Y = 548, Width = 44, Height = 55 },  -- recoloured vase
   { Name = "diff_5", Image = "df_library/diff_08.png", X = 681, Y = 314, Width = 52, Height = 53 },  -- removed wall_clock
   { Name = "diff_6", Image = "df_library/diff_02.png", X = 887, Y = 650, Width = 79, Height = 41 },  -- grown key
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
