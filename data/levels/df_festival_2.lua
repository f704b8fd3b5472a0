-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_01.png", X = 665, Y = 560, Width = 43, Height = 39 },  -- recoloured spinning_top
   { Name = "diff_2", Image = "df_festival/diff_05.png", X = 663, Y = 446, Width = 48, Height = 36 },  -- mirrored toy_boat
   { Name = "diff_3", Image = "df_festival/diff_13.png", X = 736, Y = 626, Width = 54, Height = 42 },  -- added feather
   { Name = "diff_4", Image = "df_festival/diff_06.png", X = 955, Y = 686, Width = 40, Height = 33 },  -- recoloured bell
   { Name = "diff_5", Image = "df_festival/diff_11.png", X = 704, Y = 675, Width = 52, Height = 49 },  -- mirrored tambourine
   { Name = "diff_6", Image = "df_festival/diff_04.png", X = 574, Y = 568, Width = 52, Height = 34 },  -- removed bowtie
   { Name = "diff_7", Image = "df_festival/diff_03.png", X = 828, Y = 561, Width = 32, Height = 32 },  -- accent dice
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
