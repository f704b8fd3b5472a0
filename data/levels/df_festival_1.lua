-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_09.png", X = 705, Y = 678, Width = 75, Height = 54 },  -- moved tambourine
   { Name = "diff_2", Image = "df_festival/diff_02.png", X = 788, Y = 606, Width = 84, Height = 66 },  -- moved mask
   { Name = "diff_3", Image = "df_festival/diff_03.png", X = 573, Y = 643, Width = 70, Height = 77 },  -- moved pinwheel
   { Name = "diff_4", Image = "df_festival/diff_10.png", X = 781, Y = 444, Width = 49, Height = 75 },  -- removed kite
   { Name = "diff_5", Image = "df_festival/diff_04.png", X = 658, Y = 462, Width = 56, Height = 54 },  -- removed toy_boat
   { Name = "diff_6", Image = "df_festival/diff_11.png", X = 745, Y = 231, Width = 46, Height = 68 },  -- recoloured paper_lantern
   { Name = "diff_7", Image = "df_festival/diff_08.png", X = 895, Y = 450, Width = 52, Height = 66 },  -- grown yoyo
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
