-- Lighthouse, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_lighthouse/diff_04.png", X = 919, Y = 602, Width = 61, Height = 61 },  -- removed scarf
   { Name = "diff_2", Image = "df_lighthouse/diff_14.png", X = 561, Y = 411, Width = 37, Height = 43 },  -- added acorn
   { Name = "diff_3", Image = "df_lighthouse/diff_10.png", X = 786, Y = 633, Width = 54, Height = 39 },  -- added snail
   { Name = "diff_4", Image = "df_lighthouse/diff_11.png", X = 579, Y = 652, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_lighthouse/diff_05.png", X = 956, Y = 392, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_6", Image = "df_lighthouse/diff_06.png", X = 613, Y = 404, Width = 47, Height = 46 },  -- recoloured sea_star
   { Name = "diff_7", Image = "df_lighthouse/diff_01.png", X = 689, Y = 630, Width = 70, Height = 42 },  -- recoloured spyglass
   { Name = "picture", Image = "df_lighthouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
