-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_09.png", X = 818, Y = 665, Width = 71, Height = 63 },  -- moved maracas
   { Name = "diff_2", Image = "df_festival/diff_02.png", X = 868, Y = 568, Width = 92, Height = 46 },  -- moved hat
   { Name = "diff_3", Image = "df_festival/diff_10.png", X = 745, Y = 221, Width = 67, Height = 69 },  -- moved paper_lantern
   { Name = "diff_4", Image = "df_festival/diff_08.png", X = 573, Y = 616, Width = 69, Height = 77 },  -- moved pinwheel
   { Name = "diff_5", Image = "df_festival/diff_12.png", X = 851, Y = 502, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_festival/diff_14.png", X = 797, Y = 616, Width = 56, Height = 42 },  -- added bird
   { Name = "diff_7", Image = "df_festival/diff_07.png", X = 903, Y = 628, Width = 57, Height = 36 },  -- recoloured fan
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
