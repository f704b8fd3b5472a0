-- Smugglers' Cove, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_04.png", X = 839, Y = 591, Width = 73, Height = 46 },  -- moved dice
   { Name = "diff_2", Image = "df_cove/diff_01.png", X = 671, Y = 486, Width = 49, Height = 48 },  -- recoloured gem
   { Name = "diff_3", Image = "df_cove/diff_06.png", X = 736, Y = 682, Width = 60, Height = 51 },  -- recoloured beach_crab
   { Name = "diff_4", Image = "df_cove/diff_02.png", X = 768, Y = 472, Width = 40, Height = 61 },  -- removed medal
   { Name = "diff_5", Image = "df_cove/diff_03.png", X = 665, Y = 616, Width = 52, Height = 54 },  -- grown ring
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
