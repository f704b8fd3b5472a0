-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_09.png", X = 836, Y = 650, Width = 63, Height = 79 },  -- grown maracas
   { Name = "diff_2", Image = "df_festival/diff_02.png", X = 823, Y = 556, Width = 65, Height = 46 },  -- moved dice
   { Name = "diff_3", Image = "df_festival/diff_08.png", X = 573, Y = 616, Width = 70, Height = 77 },  -- moved pinwheel
   { Name = "diff_4", Image = "df_festival/diff_03.png", X = 662, Y = 533, Width = 59, Height = 71 },  -- grown spinning_top
   { Name = "diff_5", Image = "df_festival/diff_04.png", X = 745, Y = 221, Width = 47, Height = 69 },  -- removed paper_lantern
   { Name = "diff_6", Image = "df_festival/diff_10.png", X = 585, Y = 423, Width = 49, Height = 75 },  -- removed kite
   { Name = "diff_7", Image = "df_festival/diff_06.png", X = 955, Y = 678, Width = 43, Height = 54 },  -- recoloured bell
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
