-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_03.png", X = 864, Y = 580, Width = 56, Height = 57 },  -- grown dice
   { Name = "diff_2", Image = "df_cove/diff_02.png", X = 736, Y = 682, Width = 81, Height = 52 },  -- moved crab
   { Name = "diff_3", Image = "df_cove/diff_01.png", X = 617, Y = 489, Width = 54, Height = 40 },  -- recoloured crown
   { Name = "diff_4", Image = "df_cove/diff_10.png", X = 708, Y = 491, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_cove/diff_05.png", X = 906, Y = 691, Width = 51, Height = 47 },  -- mirrored message_bottle
   { Name = "diff_6", Image = "df_cove/diff_09.png", X = 667, Y = 626, Width = 62, Height = 44 },  -- moved ring
   { Name = "diff_7", Image = "df_cove/diff_04.png", X = 587, Y = 549, Width = 43, Height = 55 },  -- removed buoy
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
