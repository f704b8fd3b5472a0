-- Tea House, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_teahouse/diff_08.png", X = 729, Y = 418, Width = 61, Height = 47 },  -- removed fan
   { Name = "diff_2", Image = "df_teahouse/diff_10.png", X = 714, Y = 689, Width = 41, Height = 41 },  -- added dice
   { Name = "diff_3", Image = "df_teahouse/diff_06.png", X = 830, Y = 141, Width = 48, Height = 41 },  -- recoloured butterfly
   { Name = "diff_4", Image = "df_teahouse/diff_11.png", X = 839, Y = 637, Width = 36, Height = 42 },  -- added ladybird
   { Name = "diff_5", Image = "df_teahouse/diff_13.png", X = 952, Y = 183, Width = 37, Height = 44 },  -- added acorn
   { Name = "diff_6", Image = "df_teahouse/diff_01.png", X = 617, Y = 698, Width = 53, Height = 35 },  -- recoloured bowtie
   { Name = "diff_7", Image = "df_teahouse/diff_05.png", X = 782, Y = 506, Width = 38, Height = 62 },  -- recoloured candle
   { Name = "picture", Image = "df_teahouse/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
