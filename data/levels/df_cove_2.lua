-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_08.png", X = 587, Y = 549, Width = 43, Height = 55 },  -- removed buoy
   { Name = "diff_2", Image = "df_cove/diff_05.png", X = 671, Y = 673, Width = 51, Height = 52 },  -- recoloured ship_compass
   { Name = "diff_3", Image = "df_cove/diff_13.png", X = 793, Y = 211, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_4", Image = "df_cove/diff_10.png", X = 831, Y = 647, Width = 43, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_cove/diff_11.png", X = 551, Y = 291, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_6", Image = "df_cove/diff_12.png", X = 605, Y = 655, Width = 36, Height = 42 },  -- added ladybird
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
