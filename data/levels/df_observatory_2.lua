-- Observatory, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_10.png", X = 597, Y = 573, Width = 59, Height = 34 },  -- removed glasses
   { Name = "diff_2", Image = "df_observatory/diff_07.png", X = 814, Y = 709, Width = 80, Height = 24 },  -- recoloured ruler
   { Name = "diff_3", Image = "df_observatory/diff_12.png", X = 606, Y = 682, Width = 46, Height = 48 },  -- added leaf
   { Name = "diff_4", Image = "df_observatory/diff_05.png", X = 765, Y = 632, Width = 38, Height = 58 },  -- accent medal
   { Name = "diff_5", Image = "df_observatory/diff_06.png", X = 948, Y = 615, Width = 40, Height = 57 },  -- recoloured lantern
   { Name = "diff_6", Image = "df_observatory/diff_11.png", X = 677, Y = 704, Width = 74, Height = 22 },  -- mirrored pencil
   { Name = "diff_7", Image = "df_observatory/diff_08.png", X = 697, Y = 577, Width = 72, Height = 44 },  -- detail hat
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
