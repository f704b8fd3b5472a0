-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_07.png", X = 616, Y = 486, Width = 61, Height = 47 },  -- recoloured crown
   { Name = "diff_2", Image = "df_cove/diff_01.png", X = 736, Y = 682, Width = 60, Height = 51 },  -- recoloured beach_crab
   { Name = "diff_3", Image = "df_cove/diff_14.png", X = 766, Y = 633, Width = 55, Height = 42 },  -- added bird
   { Name = "diff_4", Image = "df_cove/diff_02.png", X = 708, Y = 474, Width = 72, Height = 60 },  -- grown necklace
   { Name = "diff_5", Image = "df_cove/diff_06.png", X = 588, Y = 551, Width = 42, Height = 52 },  -- recoloured buoy
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
