-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_01.png", X = 705, Y = 674, Width = 55, Height = 54 },  -- recoloured tambourine
   { Name = "diff_2", Image = "df_festival/diff_11.png", X = 875, Y = 222, Width = 48, Height = 43 },  -- added butterfly
   { Name = "diff_3", Image = "df_festival/diff_12.png", X = 736, Y = 626, Width = 53, Height = 42 },  -- added feather
   { Name = "diff_4", Image = "df_festival/diff_07.png", X = 574, Y = 569, Width = 52, Height = 33 },  -- recoloured bowtie
   { Name = "diff_5", Image = "df_festival/diff_13.png", X = 905, Y = 677, Width = 36, Height = 44 },  -- added acorn
   { Name = "diff_6", Image = "df_festival/diff_14.png", X = 931, Y = 626, Width = 36, Height = 41 },  -- added ladybird
   { Name = "diff_7", Image = "df_festival/diff_05.png", X = 670, Y = 446, Width = 40, Height = 50 },  -- accent yoyo
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
