-- Observatory, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_13.png", X = 568, Y = 321, Width = 37, Height = 65 },  -- added balloon
   { Name = "diff_2", Image = "df_observatory/diff_12.png", X = 846, Y = 335, Width = 35, Height = 41 },  -- added ladybird
   { Name = "diff_3", Image = "df_observatory/diff_14.png", X = 932, Y = 692, Width = 56, Height = 41 },  -- added bird
   { Name = "diff_4", Image = "df_observatory/diff_11.png", X = 849, Y = 632, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_5", Image = "df_observatory/diff_06.png", X = 597, Y = 574, Width = 59, Height = 33 },  -- recoloured glasses
   { Name = "diff_6", Image = "df_observatory/diff_07.png", X = 678, Y = 705, Width = 71, Height = 21 },  -- recoloured pencil
   { Name = "diff_7", Image = "df_observatory/diff_05.png", X = 697, Y = 577, Width = 72, Height = 44 },  -- accent hat
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
