-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_04.png", X = 956, Y = 394, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_2", Image = "df_lighthouse/diff_05.png", X = 635, Y = 511, Width = 50, Height = 59 },  -- recoloured pocket_watch
   { Name = "diff_3", Image = "df_lighthouse/diff_03.png", X = 833, Y = 523, Width = 115, Height = 65 },  -- moved bucket
   { Name = "diff_4", Image = "df_lighthouse/diff_13.png", X = 857, Y = 634, Width = 36, Height = 44 },  -- added acorn
   { Name = "diff_5", Image = "df_lighthouse/diff_10.png", X = 781, Y = 626, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_6", Image = "df_lighthouse/diff_11.png", X = 729, Y = 685, Width = 41, Height = 41 },  -- added dice
   { Name = "diff_7", Image = "df_lighthouse/diff_06.png", X = 687, Y = 631, Width = 72, Height = 44 },  -- removed spyglass
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
