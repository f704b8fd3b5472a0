-- Tea House, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_09.png", X = 939, Y = 261, Width = 38, Height = 64 },  -- added balloon
   { Name = "diff_2", Image = "df_teahouse/diff_07.png", X = 719, Y = 613, Width = 63, Height = 51 },  -- recoloured cake
   { Name = "diff_3", Image = "df_teahouse/diff_03.png", X = 674, Y = 532, Width = 48, Height = 56 },  -- removed cupcake
   { Name = "diff_4", Image = "df_teahouse/diff_13.png", X = 686, Y = 676, Width = 48, Height = 49 },  -- added leaf
   { Name = "diff_5", Image = "df_teahouse/diff_01.png", X = 602, Y = 610, Width = 52, Height = 33 },  -- recoloured teacup
   { Name = "diff_6", Image = "df_teahouse/diff_02.png", X = 818, Y = 530, Width = 167, Height = 44 },  -- moved bird
   { Name = "diff_7", Image = "df_teahouse/diff_14.png", X = 929, Y = 673, Width = 36, Height = 42 },  -- added ladybird
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
