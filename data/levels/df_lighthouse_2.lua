-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_13.png", X = 561, Y = 411, Width = 37, Height = 43 },  -- added acorn
   { Name = "diff_2", Image = "df_lighthouse/diff_09.png", X = 786, Y = 633, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_3", Image = "df_lighthouse/diff_14.png", X = 867, Y = 674, Width = 51, Height = 45 },  -- added feather
   { Name = "diff_4", Image = "df_lighthouse/diff_10.png", X = 579, Y = 652, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_lighthouse/diff_07.png", X = 613, Y = 409, Width = 47, Height = 46 },  -- recoloured sea_star
   { Name = "diff_6", Image = "df_lighthouse/diff_05.png", X = 921, Y = 603, Width = 59, Height = 60 },  -- accent scarf
   { Name = "diff_7", Image = "df_lighthouse/diff_01.png", X = 689, Y = 630, Width = 70, Height = 42 },  -- recoloured spyglass
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
