-- Observatory, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_02.png", X = 789, Y = 503, Width = 84, Height = 68 },  -- moved magnifier
   { Name = "diff_2", Image = "df_observatory/diff_03.png", X = 922, Y = 512, Width = 68, Height = 56 },  -- moved ship_compass
   { Name = "diff_3", Image = "df_observatory/diff_09.png", X = 579, Y = 573, Width = 77, Height = 33 },  -- moved glasses
   { Name = "diff_4", Image = "df_observatory/diff_01.png", X = 666, Y = 640, Width = 62, Height = 38 },  -- recoloured teapot
   { Name = "diff_5", Image = "df_observatory/diff_08.png", X = 804, Y = 319, Width = 67, Height = 57 },  -- removed abacus
   { Name = "diff_6", Image = "df_observatory/diff_14.png", X = 752, Y = 412, Width = 46, Height = 40 },  -- added butterfly
   { Name = "diff_7", Image = "df_observatory/diff_13.png", X = 577, Y = 684, Width = 41, Height = 45 },  -- added seashell
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
