-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_02.png", X = 873, Y = 384, Width = 73, Height = 73 },  -- removed ship_wheel
   { Name = "diff_2", Image = "df_lighthouse/diff_03.png", X = 895, Y = 523, Width = 53, Height = 65 },  -- removed bucket
   { Name = "diff_3", Image = "df_lighthouse/diff_06.png", X = 637, Y = 372, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_4", Image = "df_lighthouse/diff_07.png", X = 940, Y = 621, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_5", Image = "df_lighthouse/diff_01.png", X = 548, Y = 589, Width = 59, Height = 34 },  -- removed glasses
   { Name = "diff_6", Image = "df_lighthouse/diff_14.png", X = 553, Y = 415, Width = 36, Height = 41 },  -- added ladybird
   { Name = "diff_7", Image = "df_lighthouse/diff_10.png", X = 629, Y = 259, Width = 37, Height = 63 },  -- added balloon
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
