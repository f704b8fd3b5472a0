-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_02.png", X = 873, Y = 384, Width = 73, Height = 73 },  -- removed ship_wheel
   { Name = "diff_2", Image = "df_lighthouse/diff_08.png", X = 806, Y = 248, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_lighthouse/diff_09.png", X = 903, Y = 663, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_4", Image = "df_lighthouse/diff_07.png", X = 617, Y = 273, Width = 50, Height = 44 },  -- added butterfly
   { Name = "diff_5", Image = "df_lighthouse/diff_01.png", X = 548, Y = 589, Width = 59, Height = 34 },  -- removed glasses
   { Name = "diff_6", Image = "df_lighthouse/diff_12.png", X = 572, Y = 648, Width = 53, Height = 41 },  -- added bird
   { Name = "diff_7", Image = "df_lighthouse/diff_14.png", X = 553, Y = 415, Width = 36, Height = 41 },  -- added ladybird
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
