-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_03.png", X = 878, Y = 393, Width = 64, Height = 62 },  -- removed oil_can
   { Name = "diff_2", Image = "df_lighthouse/diff_06.png", X = 626, Y = 622, Width = 53, Height = 71 },  -- mirrored signal_flag
   { Name = "diff_3", Image = "df_lighthouse/diff_02.png", X = 715, Y = 675, Width = 74, Height = 60 },  -- moved wrench
   { Name = "diff_4", Image = "df_lighthouse/diff_11.png", X = 940, Y = 618, Width = 40, Height = 40 },  -- added dice
   { Name = "diff_5", Image = "df_lighthouse/diff_09.png", X = 902, Y = 674, Width = 79, Height = 61 },  -- moved scarf
   { Name = "diff_6", Image = "df_lighthouse/diff_08.png", X = 606, Y = 424, Width = 60, Height = 34 },  -- removed glasses
   { Name = "diff_7", Image = "df_lighthouse/diff_04.png", X = 572, Y = 503, Width = 57, Height = 64 },  -- removed anchor
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
