-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_14.png", X = 726, Y = 467, Width = 46, Height = 40 },  -- added butterfly
   { Name = "diff_2", Image = "df_lighthouse/diff_13.png", X = 846, Y = 223, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_lighthouse/diff_05.png", X = 895, Y = 537, Width = 50, Height = 45 },  -- accent bucket
   { Name = "diff_4", Image = "df_lighthouse/diff_01.png", X = 961, Y = 404, Width = 20, Height = 43 },  -- recoloured candle
   { Name = "diff_5", Image = "df_lighthouse/diff_12.png", X = 576, Y = 681, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_6", Image = "df_lighthouse/diff_10.png", X = 811, Y = 610, Width = 32, Height = 81 },  -- removed broom
   { Name = "diff_7", Image = "df_lighthouse/diff_07.png", X = 552, Y = 404, Width = 43, Height = 41 },  -- recoloured starfish
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
