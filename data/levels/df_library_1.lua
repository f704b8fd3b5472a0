-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_03.png", X = 727, Y = 435, Width = 87, Height = 44 },  -- moved letter
   { Name = "diff_2", Image = "df_library/diff_08.png", X = 530, Y = 421, Width = 73, Height = 60 },  -- moved book
   { Name = "diff_3", Image = "df_library/diff_09.png", X = 633, Y = 648, Width = 80, Height = 57 },  -- grown treasure_map
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 954, Y = 171, Width = 62, Height = 55 },  -- moved glove
   { Name = "diff_5", Image = "df_library/diff_06.png", X = 606, Y = 548, Width = 44, Height = 55 },  -- recoloured vase
   { Name = "diff_6", Image = "df_library/diff_04.png", X = 849, Y = 591, Width = 63, Height = 55 },  -- removed abacus
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
