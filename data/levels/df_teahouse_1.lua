-- Tea House, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_09.png", X = 718, Y = 611, Width = 66, Height = 54 },  -- removed cake
   { Name = "diff_2", Image = "df_teahouse/diff_03.png", X = 796, Y = 530, Width = 81, Height = 44 },  -- moved bird
   { Name = "diff_3", Image = "df_teahouse/diff_04.png", X = 674, Y = 532, Width = 70, Height = 56 },  -- moved cupcake
   { Name = "diff_4", Image = "df_teahouse/diff_07.png", X = 901, Y = 588, Width = 48, Height = 55 },  -- recoloured jug
   { Name = "diff_5", Image = "df_teahouse/diff_05.png", X = 830, Y = 143, Width = 48, Height = 41 },  -- recoloured butterfly
   { Name = "diff_6", Image = "df_teahouse/diff_11.png", X = 714, Y = 692, Width = 41, Height = 41 },  -- added dice
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
