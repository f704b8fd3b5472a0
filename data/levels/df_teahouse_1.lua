-- Tea House, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_02.png", X = 566, Y = 584, Width = 69, Height = 58 },  -- moved vase
   { Name = "diff_2", Image = "df_teahouse/diff_03.png", X = 674, Y = 531, Width = 70, Height = 55 },  -- moved cupcake
   { Name = "diff_3", Image = "df_teahouse/diff_14.png", X = 608, Y = 649, Width = 42, Height = 41 },  -- added ball
   { Name = "diff_4", Image = "df_teahouse/diff_09.png", X = 788, Y = 646, Width = 41, Height = 47 },  -- added seashell
   { Name = "diff_5", Image = "df_teahouse/diff_04.png", X = 866, Y = 528, Width = 69, Height = 41 },  -- moved donut
   { Name = "diff_6", Image = "df_teahouse/diff_12.png", X = 939, Y = 242, Width = 38, Height = 64 },  -- added balloon
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
