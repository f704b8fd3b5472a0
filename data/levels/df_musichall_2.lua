-- Music Hall, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_musichall/diff_06.png", X = 935, Y = 375, Width = 46, Height = 81 },  -- recoloured violin
   { Name = "diff_2", Image = "df_musichall/diff_08.png", X = 608, Y = 623, Width = 71, Height = 38 },  -- removed trumpet
   { Name = "diff_3", Image = "df_musichall/diff_03.png", X = 749, Y = 399, Width = 169, Height = 57 },  -- moved tambourine
   { Name = "diff_4", Image = "df_musichall/diff_01.png", X = 898, Y = 534, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "diff_5", Image = "df_musichall/diff_11.png", X = 678, Y = 547, Width = 48, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_musichall/diff_12.png", X = 564, Y = 408, Width = 42, Height = 48 },  -- added seashell
   { Name = "diff_7", Image = "df_musichall/diff_09.png", X = 742, Y = 691, Width = 34, Height = 41 },  -- added ladybird
   { Name = "picture", Image = "df_musichall/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
