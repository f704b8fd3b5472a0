-- Tea House, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_13.png", X = 947, Y = 190, Width = 50, Height = 44 },  -- added feather
   { Name = "diff_2", Image = "df_teahouse/diff_12.png", X = 838, Y = 639, Width = 37, Height = 42 },  -- added ladybird
   { Name = "diff_3", Image = "df_teahouse/diff_08.png", X = 548, Y = 541, Width = 63, Height = 46 },  -- detail teapot
   { Name = "diff_4", Image = "df_teahouse/diff_14.png", X = 946, Y = 301, Width = 46, Height = 47 },  -- added leaf
   { Name = "diff_5", Image = "df_teahouse/diff_01.png", X = 602, Y = 610, Width = 52, Height = 33 },  -- recoloured teacup
   { Name = "diff_6", Image = "df_teahouse/diff_06.png", X = 888, Y = 531, Width = 47, Height = 39 },  -- recoloured donut
   { Name = "diff_7", Image = "df_teahouse/diff_02.png", X = 731, Y = 420, Width = 59, Height = 45 },  -- detail fan
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
