-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_05.png", X = 555, Y = 423, Width = 49, Height = 59 },  -- removed book
   { Name = "diff_2", Image = "df_library/diff_09.png", X = 753, Y = 439, Width = 61, Height = 43 },  -- removed letter
   { Name = "diff_3", Image = "df_library/diff_04.png", X = 638, Y = 665, Width = 64, Height = 45 },  -- recoloured treasure_map
   { Name = "diff_4", Image = "df_library/diff_02.png", X = 783, Y = 648, Width = 55, Height = 62 },  -- removed boot
   { Name = "diff_5", Image = "df_library/diff_07.png", X = 565, Y = 604, Width = 48, Height = 54 },  -- recoloured globe
   { Name = "diff_6", Image = "df_library/diff_01.png", X = 623, Y = 604, Width = 61, Height = 52 },  -- recoloured scroll
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
