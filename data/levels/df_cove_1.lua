-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_01.png", X = 616, Y = 488, Width = 61, Height = 47 },  -- recoloured crown
   { Name = "diff_2", Image = "df_cove/diff_02.png", X = 736, Y = 681, Width = 61, Height = 52 },  -- removed beach_crab
   { Name = "diff_3", Image = "df_cove/diff_09.png", X = 551, Y = 310, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_cove/diff_07.png", X = 769, Y = 476, Width = 38, Height = 59 },  -- recoloured medal
   { Name = "diff_5", Image = "df_cove/diff_11.png", X = 793, Y = 213, Width = 49, Height = 43 },  -- added butterfly
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
