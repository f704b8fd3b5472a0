-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_07.png", X = 736, Y = 681, Width = 60, Height = 52 },  -- recoloured beach_crab
   { Name = "diff_2", Image = "df_cove/diff_10.png", X = 715, Y = 378, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_3", Image = "df_cove/diff_09.png", X = 589, Y = 663, Width = 55, Height = 41 },  -- added snail
   { Name = "diff_4", Image = "df_cove/diff_14.png", X = 928, Y = 673, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_cove/diff_02.png", X = 565, Y = 551, Width = 43, Height = 55 },  -- removed buoy
   { Name = "diff_6", Image = "df_cove/diff_12.png", X = 831, Y = 649, Width = 43, Height = 40 },  -- added apple
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
