-- Flower Garden, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_09.png", X = 607, Y = 665, Width = 57, Height = 62 },  -- mirrored boot
   { Name = "diff_2", Image = "df_garden/diff_10.png", X = 580, Y = 572, Width = 69, Height = 51 },  -- moved acorn
   { Name = "diff_3", Image = "df_garden/diff_06.png", X = 532, Y = 655, Width = 51, Height = 64 },  -- recoloured bucket
   { Name = "diff_4", Image = "df_garden/diff_08.png", X = 679, Y = 297, Width = 53, Height = 45 },  -- removed butterfly
   { Name = "diff_5", Image = "df_garden/diff_07.png", X = 670, Y = 647, Width = 73, Height = 45 },  -- recoloured hat
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
