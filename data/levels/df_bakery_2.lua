-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_02.png", X = 916, Y = 534, Width = 68, Height = 35 },  -- removed plate
   { Name = "diff_2", Image = "df_bakery/diff_08.png", X = 698, Y = 538, Width = 85, Height = 28 },  -- removed rolling_pin
   { Name = "diff_3", Image = "df_bakery/diff_09.png", X = 793, Y = 480, Width = 44, Height = 90 },  -- grown whisk
   { Name = "diff_4", Image = "df_bakery/diff_07.png", X = 565, Y = 300, Width = 32, Height = 38 },  -- recoloured egg
   { Name = "diff_5", Image = "df_bakery/diff_14.png", X = 705, Y = 626, Width = 53, Height = 43 },  -- added feather
   { Name = "diff_6", Image = "df_bakery/diff_11.png", X = 637, Y = 528, Width = 47, Height = 40 },  -- recoloured donut
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
