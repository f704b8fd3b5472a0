-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_04.png", X = 727, Y = 439, Width = 87, Height = 43 },  -- moved letter
   { Name = "diff_2", Image = "df_library/diff_08.png", X = 623, Y = 603, Width = 62, Height = 54 },  -- removed scroll
   { Name = "diff_3", Image = "df_library/diff_09.png", X = 555, Y = 423, Width = 49, Height = 59 },  -- removed book
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 954, Y = 172, Width = 44, Height = 55 },  -- removed glove
   { Name = "diff_5", Image = "df_library/diff_03.png", X = 793, Y = 587, Width = 52, Height = 55 },  -- grown ring
   { Name = "diff_6", Image = "df_library/diff_06.png", X = 565, Y = 604, Width = 48, Height = 54 },  -- recoloured globe
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
