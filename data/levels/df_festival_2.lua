-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_01.png", X = 894, Y = 569, Width = 61, Height = 46 },  -- recoloured fan
   { Name = "diff_2", Image = "df_festival/diff_07.png", X = 955, Y = 682, Width = 43, Height = 53 },  -- recoloured bell
   { Name = "diff_3", Image = "df_festival/diff_12.png", X = 938, Y = 266, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_4", Image = "df_festival/diff_13.png", X = 688, Y = 629, Width = 54, Height = 40 },  -- added snail
   { Name = "diff_5", Image = "df_festival/diff_14.png", X = 867, Y = 684, Width = 35, Height = 42 },  -- added ladybird
   { Name = "diff_6", Image = "df_festival/diff_05.png", X = 665, Y = 552, Width = 47, Height = 56 },  -- accent spinning_top
   { Name = "diff_7", Image = "df_festival/diff_06.png", X = 898, Y = 631, Width = 73, Height = 44 },  -- mirrored hat
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
