-- Observatory, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_12.png", X = 745, Y = 323, Width = 35, Height = 61 },  -- added balloon
   { Name = "diff_2", Image = "df_observatory/diff_07.png", X = 814, Y = 709, Width = 77, Height = 20 },  -- recoloured ruler
   { Name = "diff_3", Image = "df_observatory/diff_04.png", X = 929, Y = 312, Width = 32, Height = 64 },  -- removed candle
   { Name = "diff_4", Image = "df_observatory/diff_06.png", X = 754, Y = 644, Width = 60, Height = 45 },  -- mirrored feather
   { Name = "diff_5", Image = "df_observatory/diff_10.png", X = 677, Y = 704, Width = 72, Height = 22 },  -- removed pencil
   { Name = "diff_6", Image = "df_observatory/diff_11.png", X = 929, Y = 636, Width = 35, Height = 40 },  -- added ladybird
   { Name = "diff_7", Image = "df_observatory/diff_05.png", X = 879, Y = 317, Width = 42, Height = 55 },  -- recoloured pocket_watch
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
