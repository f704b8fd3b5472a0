-- Lighthouse, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_02.png", X = 895, Y = 520, Width = 74, Height = 66 },  -- moved bucket
   { Name = "diff_2", Image = "df_lighthouse/diff_09.png", X = 635, Y = 509, Width = 71, Height = 59 },  -- moved pocket_watch
   { Name = "diff_3", Image = "df_lighthouse/diff_08.png", X = 551, Y = 503, Width = 78, Height = 64 },  -- moved anchor
   { Name = "diff_4", Image = "df_lighthouse/diff_03.png", X = 595, Y = 591, Width = 81, Height = 33 },  -- moved glasses
   { Name = "diff_5", Image = "df_lighthouse/diff_13.png", X = 806, Y = 229, Width = 38, Height = 65 },  -- added balloon
   { Name = "diff_6", Image = "df_lighthouse/diff_07.png", X = 873, Y = 384, Width = 72, Height = 72 },  -- recoloured ship_wheel
   { Name = "diff_7", Image = "df_lighthouse/diff_12.png", X = 617, Y = 271, Width = 50, Height = 44 },  -- added butterfly
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
