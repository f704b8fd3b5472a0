-- Old Library, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_13.png", X = 541, Y = 268, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_2", Image = "df_library/diff_12.png", X = 910, Y = 315, Width = 36, Height = 63 },  -- added balloon
   { Name = "diff_3", Image = "df_library/diff_05.png", X = 708, Y = 433, Width = 52, Height = 48 },  -- recoloured oil_lamp
   { Name = "diff_4", Image = "df_library/diff_11.png", X = 638, Y = 660, Width = 64, Height = 45 },  -- mirrored treasure_map
   { Name = "diff_5", Image = "df_library/diff_06.png", X = 788, Y = 606, Width = 62, Height = 32 },  -- recoloured key
   { Name = "diff_6", Image = "df_library/diff_07.png", X = 571, Y = 605, Width = 61, Height = 52 },  -- recoloured scroll
   { Name = "diff_7", Image = "df_library/diff_01.png", X = 681, Y = 315, Width = 52, Height = 52 },  -- recoloured wall_clock
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
