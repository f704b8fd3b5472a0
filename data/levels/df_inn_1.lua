-- Seaside Inn, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_inn/diff_10.png", X = 756, Y = 337, Width = 65, Height = 56 },  -- moved lantern
   { Name = "diff_2", Image = "df_inn/diff_11.png", X = 919, Y = 405, Width = 59, Height = 59 },  -- recoloured tea_kettle
   { Name = "diff_3", Image = "df_inn/diff_09.png", X = 792, Y = 680, Width = 100, Height = 46 },  -- moved hat
   { Name = "diff_4", Image = "df_inn/diff_08.png", X = 538, Y = 514, Width = 81, Height = 51 },  -- grown fish
   { Name = "diff_5", Image = "df_inn/diff_14.png", X = 837, Y = 269, Width = 49, Height = 44 },  -- removed mug
   { Name = "picture", Image = "df_inn/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
