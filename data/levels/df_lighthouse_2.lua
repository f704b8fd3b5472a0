-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_05.png", X = 572, Y = 506, Width = 57, Height = 64 },  -- removed anchor
   { Name = "diff_2", Image = "df_lighthouse/diff_12.png", X = 728, Y = 683, Width = 56, Height = 41 },  -- added bird
   { Name = "diff_3", Image = "df_lighthouse/diff_13.png", X = 857, Y = 634, Width = 36, Height = 44 },  -- added acorn
   { Name = "diff_4", Image = "df_lighthouse/diff_09.png", X = 807, Y = 641, Width = 42, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_lighthouse/diff_04.png", X = 687, Y = 631, Width = 72, Height = 44 },  -- removed spyglass
   { Name = "diff_6", Image = "df_lighthouse/diff_11.png", X = 937, Y = 672, Width = 55, Height = 41 },  -- added snail
   { Name = "diff_7", Image = "df_lighthouse/diff_08.png", X = 576, Y = 683, Width = 42, Height = 39 },  -- added apple
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
