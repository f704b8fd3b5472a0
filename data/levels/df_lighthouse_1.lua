-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_04.png", X = 895, Y = 523, Width = 74, Height = 65 },  -- moved bucket
   { Name = "diff_2", Image = "df_lighthouse/diff_02.png", X = 873, Y = 384, Width = 73, Height = 73 },  -- removed ship_wheel
   { Name = "diff_3", Image = "df_lighthouse/diff_10.png", X = 940, Y = 621, Width = 41, Height = 41 },  -- added dice
   { Name = "diff_4", Image = "df_lighthouse/diff_12.png", X = 806, Y = 248, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_5", Image = "df_lighthouse/diff_03.png", X = 607, Y = 401, Width = 59, Height = 58 },  -- grown sea_star
   { Name = "diff_6", Image = "df_lighthouse/diff_08.png", X = 572, Y = 506, Width = 57, Height = 64 },  -- removed anchor
   { Name = "diff_7", Image = "df_lighthouse/diff_06.png", X = 615, Y = 647, Width = 74, Height = 45 },  -- mirrored rope
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
