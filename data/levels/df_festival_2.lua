-- Festival Square, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_10.png", X = 664, Y = 546, Width = 48, Height = 58 },  -- removed spinning_top
   { Name = "diff_2", Image = "df_festival/diff_12.png", X = 796, Y = 444, Width = 46, Height = 52 },  -- mirrored yoyo
   { Name = "diff_3", Image = "df_festival/diff_07.png", X = 574, Y = 569, Width = 52, Height = 33 },  -- recoloured bowtie
   { Name = "diff_4", Image = "df_festival/diff_14.png", X = 736, Y = 626, Width = 54, Height = 42 },  -- added feather
   { Name = "diff_5", Image = "df_festival/diff_11.png", X = 840, Y = 666, Width = 48, Height = 61 },  -- accent maracas
   { Name = "diff_6", Image = "df_festival/diff_05.png", X = 725, Y = 424, Width = 49, Height = 73 },  -- accent kite
   { Name = "diff_7", Image = "df_festival/diff_08.png", X = 907, Y = 622, Width = 54, Height = 51 },  -- detail toy_boat
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
