-- Observatory, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_06.png", X = 814, Y = 709, Width = 80, Height = 24 },  -- recoloured ruler
   { Name = "diff_2", Image = "df_observatory/diff_10.png", X = 606, Y = 682, Width = 46, Height = 48 },  -- added leaf
   { Name = "diff_3", Image = "df_observatory/diff_14.png", X = 880, Y = 334, Width = 36, Height = 42 },  -- added ladybird
   { Name = "diff_4", Image = "df_observatory/diff_05.png", X = 754, Y = 644, Width = 61, Height = 46 },  -- mirrored feather
   { Name = "diff_5", Image = "df_observatory/diff_09.png", X = 659, Y = 704, Width = 90, Height = 22 },  -- moved pencil
   { Name = "diff_6", Image = "df_observatory/diff_13.png", X = 849, Y = 632, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_7", Image = "df_observatory/diff_07.png", X = 806, Y = 320, Width = 64, Height = 56 },  -- recoloured abacus
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
