-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_08.png", X = 627, Y = 622, Width = 74, Height = 71 },  -- moved signal_flag
   { Name = "diff_2", Image = "df_lighthouse/diff_03.png", X = 878, Y = 393, Width = 64, Height = 62 },  -- removed oiler
   { Name = "diff_3", Image = "df_lighthouse/diff_04.png", X = 895, Y = 520, Width = 53, Height = 66 },  -- removed bucket
   { Name = "diff_4", Image = "df_lighthouse/diff_09.png", X = 712, Y = 675, Width = 77, Height = 60 },  -- moved wrench
   { Name = "diff_5", Image = "df_lighthouse/diff_11.png", X = 940, Y = 618, Width = 41, Height = 41 },  -- added dice
   { Name = "diff_6", Image = "df_lighthouse/diff_02.png", X = 955, Y = 391, Width = 38, Height = 64 },  -- removed candle
   { Name = "diff_7", Image = "df_lighthouse/diff_14.png", X = 561, Y = 411, Width = 37, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
