-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_01.png", X = 616, Y = 486, Width = 61, Height = 47 },  -- recoloured crown
   { Name = "diff_2", Image = "df_cove/diff_03.png", X = 810, Y = 617, Width = 59, Height = 74 },  -- grown pocket_watch
   { Name = "diff_3", Image = "df_cove/diff_11.png", X = 860, Y = 448, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_4", Image = "df_cove/diff_08.png", X = 857, Y = 519, Width = 64, Height = 46 },  -- removed treasure_map
   { Name = "diff_5", Image = "df_cove/diff_02.png", X = 736, Y = 682, Width = 61, Height = 52 },  -- removed beach_crab
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
