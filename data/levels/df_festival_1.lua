-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_09.png", X = 685, Y = 675, Width = 75, Height = 54 },  -- moved tambourine
   { Name = "diff_2", Image = "df_festival/diff_02.png", X = 868, Y = 568, Width = 94, Height = 46 },  -- moved hat
   { Name = "diff_3", Image = "df_festival/diff_08.png", X = 725, Y = 221, Width = 67, Height = 69 },  -- moved paper_lantern
   { Name = "diff_4", Image = "df_festival/diff_06.png", X = 593, Y = 616, Width = 50, Height = 76 },  -- mirrored pinwheel
   { Name = "diff_5", Image = "df_festival/diff_10.png", X = 802, Y = 568, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_6", Image = "df_festival/diff_04.png", X = 660, Y = 444, Width = 56, Height = 53 },  -- removed toy_boat
   { Name = "diff_7", Image = "df_festival/diff_13.png", X = 655, Y = 626, Width = 54, Height = 40 },  -- added snail
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
