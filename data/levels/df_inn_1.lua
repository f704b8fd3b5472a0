-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_04.png", X = 665, Y = 305, Width = 91, Height = 37 },  -- moved pie
   { Name = "diff_2", Image = "df_inn/diff_06.png", X = 608, Y = 680, Width = 71, Height = 46 },  -- mirrored message_bottle
   { Name = "diff_3", Image = "df_inn/diff_02.png", X = 551, Y = 277, Width = 64, Height = 66 },  -- removed ship_wheel
   { Name = "diff_4", Image = "df_inn/diff_10.png", X = 698, Y = 525, Width = 60, Height = 40 },  -- moved egg
   { Name = "diff_5", Image = "df_inn/diff_01.png", X = 792, Y = 680, Width = 74, Height = 46 },  -- recoloured hat
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
