-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_13.png", X = 751, Y = 626, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_2", Image = "df_lighthouse/diff_05.png", X = 895, Y = 522, Width = 53, Height = 64 },  -- accent bucket
   { Name = "diff_3", Image = "df_lighthouse/diff_01.png", X = 956, Y = 392, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_4", Image = "df_lighthouse/diff_14.png", X = 909, Y = 623, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_lighthouse/diff_07.png", X = 552, Y = 404, Width = 47, Height = 46 },  -- recoloured sea_star
   { Name = "diff_6", Image = "df_lighthouse/diff_10.png", X = 811, Y = 610, Width = 34, Height = 81 },  -- removed broom
   { Name = "diff_7", Image = "df_lighthouse/diff_03.png", X = 879, Y = 395, Width = 62, Height = 59 },  -- accent oiler
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
