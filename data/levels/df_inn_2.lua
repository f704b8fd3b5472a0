-- Seaside Inn, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_03.png", X = 820, Y = 268, Width = 139, Height = 48 },  -- moved teapot
   { Name = "diff_2", Image = "df_inn/diff_12.png", X = 756, Y = 339, Width = 39, Height = 55 },  -- removed lantern
   { Name = "diff_3", Image = "df_inn/diff_07.png", X = 608, Y = 681, Width = 152, Height = 46 },  -- moved message_bottle
   { Name = "diff_4", Image = "df_inn/diff_01.png", X = 529, Y = 460, Width = 41, Height = 71 },  -- recoloured violin
   { Name = "diff_5", Image = "df_inn/diff_06.png", X = 687, Y = 530, Width = 34, Height = 40 },  -- recoloured egg
   { Name = "diff_6", Image = "df_inn/diff_09.png", X = 894, Y = 156, Width = 102, Height = 55 },  -- moved honey_pot
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
