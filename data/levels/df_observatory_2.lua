-- Observatory, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_13.png", X = 568, Y = 321, Width = 37, Height = 65 },  -- added balloon
   { Name = "diff_2", Image = "df_observatory/diff_08.png", X = 659, Y = 704, Width = 90, Height = 22 },  -- moved pencil
   { Name = "diff_3", Image = "df_observatory/diff_05.png", X = 923, Y = 514, Width = 54, Height = 53 },  -- recoloured ship_compass
   { Name = "diff_4", Image = "df_observatory/diff_12.png", X = 849, Y = 632, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_5", Image = "df_observatory/diff_06.png", X = 597, Y = 574, Width = 59, Height = 33 },  -- recoloured glasses
   { Name = "diff_6", Image = "df_observatory/diff_01.png", X = 879, Y = 317, Width = 45, Height = 59 },  -- recoloured pocket_watch
   { Name = "diff_7", Image = "df_observatory/diff_07.png", X = 806, Y = 320, Width = 64, Height = 56 },  -- recoloured abacus
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
