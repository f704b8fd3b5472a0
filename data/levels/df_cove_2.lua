-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_12.png", X = 601, Y = 650, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_2", Image = "df_cove/diff_09.png", X = 715, Y = 359, Width = 38, Height = 65 },  -- added balloon
   { Name = "diff_3", Image = "df_cove/diff_05.png", X = 588, Y = 551, Width = 42, Height = 52 },  -- recoloured buoy
   { Name = "diff_4", Image = "df_cove/diff_07.png", X = 769, Y = 474, Width = 39, Height = 58 },  -- recoloured medal
   { Name = "diff_5", Image = "df_cove/diff_14.png", X = 916, Y = 663, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_6", Image = "df_cove/diff_10.png", X = 690, Y = 489, Width = 36, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
