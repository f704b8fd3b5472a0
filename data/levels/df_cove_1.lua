-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_09.png", X = 948, Y = 570, Width = 63, Height = 80 },  -- grown bucket
   { Name = "diff_2", Image = "df_cove/diff_06.png", X = 638, Y = 568, Width = 46, Height = 53 },  -- recoloured seashell
   { Name = "diff_3", Image = "df_cove/diff_01.png", X = 616, Y = 486, Width = 61, Height = 47 },  -- recoloured crown
   { Name = "diff_4", Image = "df_cove/diff_03.png", X = 852, Y = 508, Width = 80, Height = 57 },  -- grown treasure_map
   { Name = "diff_5", Image = "df_cove/diff_07.png", X = 736, Y = 682, Width = 60, Height = 51 },  -- recoloured beach_crab
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
