-- Tea House, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_01.png", X = 617, Y = 549, Width = 46, Height = 30 },  -- recoloured cake
   { Name = "diff_2", Image = "df_teahouse/diff_13.png", X = 876, Y = 358, Width = 38, Height = 65 },  -- added balloon
   { Name = "diff_3", Image = "df_teahouse/diff_11.png", X = 944, Y = 184, Width = 54, Height = 41 },  -- added feather
   { Name = "diff_4", Image = "df_teahouse/diff_10.png", X = 737, Y = 639, Width = 41, Height = 42 },  -- added ball
   { Name = "diff_5", Image = "df_teahouse/diff_12.png", X = 833, Y = 646, Width = 37, Height = 43 },  -- added acorn
   { Name = "diff_6", Image = "df_teahouse/diff_14.png", X = 947, Y = 294, Width = 44, Height = 45 },  -- added leaf
   { Name = "diff_7", Image = "df_teahouse/diff_05.png", X = 890, Y = 529, Width = 38, Height = 29 },  -- recoloured donut
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
