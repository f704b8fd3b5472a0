-- Observatory, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_13.png", X = 551, Y = 619, Width = 36, Height = 44 },  -- added acorn
   { Name = "diff_2", Image = "df_observatory/diff_07.png", X = 606, Y = 689, Width = 46, Height = 48 },  -- added leaf
   { Name = "diff_3", Image = "df_observatory/diff_11.png", X = 609, Y = 640, Width = 35, Height = 41 },  -- added ladybird
   { Name = "diff_4", Image = "df_observatory/diff_09.png", X = 611, Y = 554, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_5", Image = "df_observatory/diff_01.png", X = 879, Y = 319, Width = 50, Height = 58 },  -- recoloured pocket_watch
   { Name = "diff_6", Image = "df_observatory/diff_04.png", X = 813, Y = 628, Width = 65, Height = 57 },  -- accent abacus
   { Name = "diff_7", Image = "df_observatory/diff_05.png", X = 908, Y = 608, Width = 54, Height = 35 },  -- recoloured teacup
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
