-- Harbour Market, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_market/diff_12.png", X = 645, Y = 660, Width = 42, Height = 41 },  -- added ball
   { Name = "diff_2", Image = "df_market/diff_09.png", X = 965, Y = 631, Width = 41, Height = 62 },  -- removed grapes
   { Name = "diff_3", Image = "df_market/diff_07.png", X = 802, Y = 462, Width = 34, Height = 40 },  -- recoloured egg
   { Name = "diff_4", Image = "df_market/diff_04.png", X = 717, Y = 364, Width = 37, Height = 62 },  -- recoloured candle
   { Name = "diff_5", Image = "df_market/diff_02.png", X = 845, Y = 647, Width = 62, Height = 58 },  -- removed umbrella
   { Name = "diff_6", Image = "df_market/diff_05.png", X = 696, Y = 665, Width = 56, Height = 63 },  -- removed boot
   { Name = "picture", Image = "df_market/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
