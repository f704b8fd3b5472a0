-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_06.png", X = 867, Y = 595, Width = 44, Height = 45 },  -- recoloured dice
   { Name = "diff_2", Image = "df_cove/diff_01.png", X = 616, Y = 488, Width = 61, Height = 47 },  -- recoloured crown
   { Name = "diff_3", Image = "df_cove/diff_05.png", X = 747, Y = 454, Width = 83, Height = 80 },  -- mirrored oar
   { Name = "diff_4", Image = "df_cove/diff_13.png", X = 860, Y = 450, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_5", Image = "df_cove/diff_08.png", X = 857, Y = 524, Width = 65, Height = 46 },  -- removed treasure_map
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
