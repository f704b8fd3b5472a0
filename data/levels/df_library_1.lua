-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_07.png", X = 638, Y = 659, Width = 64, Height = 46 },  -- recoloured treasure_map
   { Name = "diff_2", Image = "df_library/diff_09.png", X = 681, Y = 314, Width = 77, Height = 53 },  -- moved wall_clock
   { Name = "diff_3", Image = "df_library/diff_02.png", X = 753, Y = 435, Width = 60, Height = 44 },  -- removed letter
   { Name = "diff_4", Image = "df_library/diff_08.png", X = 555, Y = 421, Width = 48, Height = 60 },  -- removed book
   { Name = "diff_5", Image = "df_library/diff_04.png", X = 889, Y = 159, Width = 95, Height = 69 },  -- moved telescope
   { Name = "diff_6", Image = "df_library/diff_06.png", X = 888, Y = 645, Width = 74, Height = 46 },  -- recoloured hat
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
