-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_10.png", X = 685, Y = 675, Width = 75, Height = 54 },  -- moved tambourine
   { Name = "diff_2", Image = "df_festival/diff_03.png", X = 838, Y = 665, Width = 71, Height = 63 },  -- moved maracas
   { Name = "diff_3", Image = "df_festival/diff_08.png", X = 888, Y = 568, Width = 94, Height = 46 },  -- moved hat
   { Name = "diff_4", Image = "df_festival/diff_02.png", X = 820, Y = 545, Width = 56, Height = 56 },  -- grown dice
   { Name = "diff_5", Image = "df_festival/diff_09.png", X = 573, Y = 616, Width = 70, Height = 77 },  -- moved pinwheel
   { Name = "diff_6", Image = "df_festival/diff_06.png", X = 745, Y = 222, Width = 46, Height = 68 },  -- recoloured paper_lantern
   { Name = "diff_7", Image = "df_festival/diff_04.png", X = 664, Y = 546, Width = 48, Height = 58 },  -- removed spinning_top
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
