-- Orchard Farm, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_07.png", X = 732, Y = 523, Width = 59, Height = 56 },  -- recoloured pumpkin
   { Name = "diff_2", Image = "df_orchard/diff_05.png", X = 950, Y = 539, Width = 53, Height = 67 },  -- removed bucket
   { Name = "diff_3", Image = "df_orchard/diff_04.png", X = 926, Y = 419, Width = 61, Height = 38 },  -- removed watermelon
   { Name = "diff_4", Image = "df_orchard/diff_06.png", X = 532, Y = 327, Width = 48, Height = 41 },  -- recoloured butterfly
   { Name = "diff_5", Image = "df_orchard/diff_01.png", X = 841, Y = 537, Width = 57, Height = 42 },  -- recoloured cheese
   { Name = "diff_6", Image = "df_orchard/diff_11.png", X = 812, Y = 614, Width = 42, Height = 47 },  -- added seashell
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
