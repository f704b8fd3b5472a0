-- Tea House, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_14.png", X = 802, Y = 517, Width = 37, Height = 63 },  -- added balloon
   { Name = "diff_2", Image = "df_teahouse/diff_11.png", X = 717, Y = 671, Width = 42, Height = 42 },  -- added ball
   { Name = "diff_3", Image = "df_teahouse/diff_07.png", X = 730, Y = 418, Width = 60, Height = 46 },  -- recoloured fan
   { Name = "diff_4", Image = "df_teahouse/diff_09.png", X = 952, Y = 294, Width = 42, Height = 47 },  -- added seashell
   { Name = "diff_5", Image = "df_teahouse/diff_12.png", X = 952, Y = 185, Width = 37, Height = 42 },  -- added ladybird
   { Name = "diff_6", Image = "df_teahouse/diff_05.png", X = 888, Y = 529, Width = 47, Height = 39 },  -- recoloured donut
   { Name = "diff_7", Image = "df_teahouse/diff_13.png", X = 581, Y = 629, Width = 54, Height = 42 },  -- added feather
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
