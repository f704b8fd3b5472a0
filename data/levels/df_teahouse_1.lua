-- Tea House, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_08.png", X = 807, Y = 139, Width = 71, Height = 44 },  -- moved butterfly
   { Name = "diff_2", Image = "df_teahouse/diff_04.png", X = 650, Y = 166, Width = 59, Height = 45 },  -- removed bird
   { Name = "diff_3", Image = "df_teahouse/diff_10.png", X = 765, Y = 651, Width = 40, Height = 41 },  -- added dice
   { Name = "diff_4", Image = "df_teahouse/diff_02.png", X = 703, Y = 547, Width = 80, Height = 36 },  -- moved croissant
   { Name = "diff_5", Image = "df_teahouse/diff_03.png", X = 613, Y = 690, Width = 68, Height = 44 },  -- grown bowtie
   { Name = "diff_6", Image = "df_teahouse/diff_01.png", X = 612, Y = 536, Width = 62, Height = 51 },  -- recoloured cake
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
