-- Flower Garden, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_garden/diff_14.png", X = 669, Y = 645, Width = 75, Height = 47 },  -- removed hat
   { Name = "diff_2", Image = "df_garden/diff_01.png", X = 610, Y = 669, Width = 49, Height = 48 },  -- recoloured boot
   { Name = "diff_3", Image = "df_garden/diff_07.png", X = 649, Y = 492, Width = 66, Height = 53 },  -- recoloured watering_can
   { Name = "diff_4", Image = "df_garden/diff_09.png", X = 776, Y = 665, Width = 75, Height = 72 },  -- grown pumpkin
   { Name = "diff_5", Image = "df_garden/diff_06.png", X = 533, Y = 673, Width = 44, Height = 35 },  -- recoloured bucket
   { Name = "picture", Image = "df_garden/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
