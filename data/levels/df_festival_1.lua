-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_09.png", X = 818, Y = 665, Width = 71, Height = 63 },  -- moved maracas
   { Name = "diff_2", Image = "df_festival/diff_08.png", X = 589, Y = 596, Width = 64, Height = 97 },  -- grown pinwheel
   { Name = "diff_3", Image = "df_festival/diff_03.png", X = 820, Y = 545, Width = 56, Height = 56 },  -- grown dice
   { Name = "diff_4", Image = "df_festival/diff_02.png", X = 903, Y = 628, Width = 81, Height = 47 },  -- moved fan
   { Name = "diff_5", Image = "df_festival/diff_04.png", X = 745, Y = 221, Width = 47, Height = 69 },  -- removed paper_lantern
   { Name = "diff_6", Image = "df_festival/diff_14.png", X = 904, Y = 685, Width = 54, Height = 41 },  -- added bird
   { Name = "diff_7", Image = "df_festival/diff_10.png", X = 559, Y = 423, Width = 49, Height = 75 },  -- removed kite
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
