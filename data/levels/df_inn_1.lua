-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_06.png", X = 837, Y = 273, Width = 49, Height = 43 },  -- recoloured mug
   { Name = "diff_2", Image = "df_inn/diff_07.png", X = 950, Y = 160, Width = 46, Height = 51 },  -- recoloured honey_pot
   { Name = "diff_3", Image = "df_inn/diff_09.png", X = 608, Y = 681, Width = 71, Height = 46 },  -- removed message_bottle
   { Name = "diff_4", Image = "df_inn/diff_10.png", X = 677, Y = 384, Width = 55, Height = 55 },  -- removed wall_clock
   { Name = "diff_5", Image = "df_inn/diff_01.png", X = 612, Y = 308, Width = 63, Height = 36 },  -- removed pie
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
