-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_08.png", X = 593, Y = 643, Width = 50, Height = 76 },  -- removed pinwheel
   { Name = "diff_2", Image = "df_festival/diff_10.png", X = 773, Y = 623, Width = 46, Height = 47 },  -- added leaf
   { Name = "diff_3", Image = "df_festival/diff_12.png", X = 714, Y = 629, Width = 36, Height = 43 },  -- added acorn
   { Name = "diff_4", Image = "df_festival/diff_13.png", X = 909, Y = 684, Width = 35, Height = 42 },  -- added ladybird
   { Name = "diff_5", Image = "df_festival/diff_05.png", X = 781, Y = 454, Width = 49, Height = 74 },  -- accent kite
   { Name = "diff_6", Image = "df_festival/diff_09.png", X = 574, Y = 572, Width = 52, Height = 34 },  -- removed bowtie
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
