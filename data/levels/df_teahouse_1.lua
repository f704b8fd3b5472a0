-- Tea House, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_05.png", X = 901, Y = 588, Width = 48, Height = 55 },  -- recoloured jug
   { Name = "diff_2", Image = "df_teahouse/diff_08.png", X = 788, Y = 647, Width = 41, Height = 47 },  -- added seashell
   { Name = "diff_3", Image = "df_teahouse/diff_12.png", X = 555, Y = 664, Width = 55, Height = 40 },  -- added snail
   { Name = "diff_4", Image = "df_teahouse/diff_10.png", X = 852, Y = 672, Width = 42, Height = 40 },  -- added apple
   { Name = "diff_5", Image = "df_teahouse/diff_11.png", X = 627, Y = 660, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_6", Image = "df_teahouse/diff_04.png", X = 829, Y = 141, Width = 49, Height = 44 },  -- removed butterfly
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
