-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_06.png", X = 626, Y = 622, Width = 53, Height = 71 },  -- mirrored signal_flag
   { Name = "diff_2", Image = "df_lighthouse/diff_09.png", X = 881, Y = 674, Width = 82, Height = 61 },  -- moved scarf
   { Name = "diff_3", Image = "df_lighthouse/diff_12.png", X = 806, Y = 229, Width = 38, Height = 65 },  -- added balloon
   { Name = "diff_4", Image = "df_lighthouse/diff_08.png", X = 607, Y = 425, Width = 59, Height = 33 },  -- removed glasses
   { Name = "diff_5", Image = "df_lighthouse/diff_11.png", X = 617, Y = 271, Width = 50, Height = 44 },  -- added butterfly
   { Name = "diff_6", Image = "df_lighthouse/diff_04.png", X = 572, Y = 503, Width = 57, Height = 64 },  -- removed anchor
   { Name = "diff_7", Image = "df_lighthouse/diff_02.png", X = 733, Y = 675, Width = 56, Height = 60 },  -- removed wrench
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
