-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_12.png", X = 793, Y = 211, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_2", Image = "df_cove/diff_07.png", X = 588, Y = 551, Width = 42, Height = 52 },  -- recoloured buoy
   { Name = "diff_3", Image = "df_cove/diff_09.png", X = 831, Y = 647, Width = 43, Height = 40 },  -- added apple
   { Name = "diff_4", Image = "df_cove/diff_10.png", X = 551, Y = 291, Width = 37, Height = 65 },  -- added balloon
   { Name = "diff_5", Image = "df_cove/diff_11.png", X = 605, Y = 655, Width = 36, Height = 42 },  -- added ladybird
   { Name = "diff_6", Image = "df_cove/diff_05.png", X = 857, Y = 520, Width = 64, Height = 45 },  -- mirrored treasure_map
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
