-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_04.png", X = 530, Y = 421, Width = 73, Height = 60 },  -- moved book
   { Name = "diff_2", Image = "df_library/diff_12.png", X = 638, Y = 659, Width = 61, Height = 42 },  -- recoloured treasure_map
   { Name = "diff_3", Image = "df_library/diff_02.png", X = 642, Y = 403, Width = 80, Height = 80 },  -- grown magnifier
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 681, Y = 314, Width = 47, Height = 51 },  -- removed wall_clock
   { Name = "diff_5", Image = "df_library/diff_09.png", X = 882, Y = 635, Width = 86, Height = 52 },  -- grown hat
   { Name = "diff_6", Image = "df_library/diff_01.png", X = 955, Y = 172, Width = 40, Height = 44 },  -- recoloured glove
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
