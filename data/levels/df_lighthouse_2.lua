-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_02.png", X = 733, Y = 675, Width = 56, Height = 60 },  -- removed wrench
   { Name = "diff_2", Image = "df_lighthouse/diff_14.png", X = 751, Y = 626, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_3", Image = "df_lighthouse/diff_05.png", X = 895, Y = 537, Width = 50, Height = 45 },  -- accent bucket
   { Name = "diff_4", Image = "df_lighthouse/diff_01.png", X = 961, Y = 404, Width = 20, Height = 43 },  -- recoloured candle
   { Name = "diff_5", Image = "df_lighthouse/diff_13.png", X = 838, Y = 624, Width = 53, Height = 42 },  -- added feather
   { Name = "diff_6", Image = "df_lighthouse/diff_07.png", X = 552, Y = 404, Width = 43, Height = 42 },  -- recoloured sea_star
   { Name = "diff_7", Image = "df_lighthouse/diff_10.png", X = 820, Y = 610, Width = 12, Height = 53 },  -- accent broom
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
