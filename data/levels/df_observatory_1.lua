-- Observatory, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_observatory/diff_02.png", X = 789, Y = 503, Width = 84, Height = 68 },  -- moved magnifier
   { Name = "diff_2", Image = "df_observatory/diff_03.png", X = 922, Y = 512, Width = 72, Height = 56 },  -- moved ship_compass
   { Name = "diff_3", Image = "df_observatory/diff_09.png", X = 812, Y = 627, Width = 67, Height = 58 },  -- removed abacus
   { Name = "diff_4", Image = "df_observatory/diff_01.png", X = 666, Y = 635, Width = 65, Height = 47 },  -- recoloured teapot
   { Name = "diff_5", Image = "df_observatory/diff_13.png", X = 577, Y = 426, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_observatory/diff_04.png", X = 929, Y = 312, Width = 38, Height = 64 },  -- removed candle
   { Name = "diff_7", Image = "df_observatory/diff_14.png", X = 549, Y = 620, Width = 40, Height = 42 },  -- added ball
   { Name = "picture", Image = "df_observatory/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
