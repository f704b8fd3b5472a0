-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_05.png", X = 955, Y = 678, Width = 43, Height = 54 },  -- recoloured bell
   { Name = "diff_2", Image = "df_festival/diff_01.png", X = 665, Y = 548, Width = 47, Height = 56 },  -- recoloured spinning_top
   { Name = "diff_3", Image = "df_festival/diff_03.png", X = 554, Y = 568, Width = 72, Height = 34 },  -- moved bowtie
   { Name = "diff_4", Image = "df_festival/diff_07.png", X = 839, Y = 666, Width = 49, Height = 61 },  -- recoloured maracas
   { Name = "diff_5", Image = "df_festival/diff_12.png", X = 736, Y = 626, Width = 54, Height = 42 },  -- added feather
   { Name = "diff_6", Image = "df_festival/diff_11.png", X = 896, Y = 623, Width = 44, Height = 45 },  -- added leaf
   { Name = "diff_7", Image = "df_festival/diff_14.png", X = 909, Y = 683, Width = 35, Height = 41 },  -- added ladybird
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
