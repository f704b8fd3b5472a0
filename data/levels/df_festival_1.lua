-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_03.png", X = 888, Y = 568, Width = 95, Height = 46 },  -- moved hat
   { Name = "diff_2", Image = "df_festival/diff_02.png", X = 573, Y = 616, Width = 70, Height = 77 },  -- moved pinwheel
   { Name = "diff_3", Image = "df_festival/diff_09.png", X = 638, Y = 451, Width = 81, Height = 47 },  -- moved fan
   { Name = "diff_4", Image = "df_festival/diff_06.png", X = 823, Y = 556, Width = 44, Height = 45 },  -- recoloured dice
   { Name = "diff_5", Image = "df_festival/diff_13.png", X = 851, Y = 502, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_festival/diff_04.png", X = 705, Y = 675, Width = 55, Height = 54 },  -- removed tambourine
   { Name = "diff_7", Image = "df_festival/diff_01.png", X = 745, Y = 222, Width = 46, Height = 68 },  -- recoloured paper_lantern
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
