-- Flower Garden, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_01.png", X = 905, Y = 411, Width = 58, Height = 72 },  -- recoloured birdhouse
   { Name = "diff_2", Image = "df_garden/diff_02.png", X = 935, Y = 508, Width = 37, Height = 48 },  -- removed strawberry
   { Name = "diff_3", Image = "df_garden/diff_04.png", X = 930, Y = 625, Width = 45, Height = 57 },  -- recoloured glove
   { Name = "diff_4", Image = "df_garden/diff_08.png", X = 580, Y = 572, Width = 42, Height = 51 },  -- removed acorn
   { Name = "diff_5", Image = "df_garden/diff_03.png", X = 721, Y = 481, Width = 38, Height = 73 },  -- removed tulip
   { Name = "diff_6", Image = "df_garden/diff_12.png", X = 768, Y = 677, Width = 42, Height = 43 },  -- added ball
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
