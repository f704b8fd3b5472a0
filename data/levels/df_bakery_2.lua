-- Bakery Lane, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_bakery/diff_03.png", X = 549, Y = 216, Width = 108, Height = 35 },  -- grown rolling_pin
   { Name = "diff_2", Image = "df_bakery/diff_14.png", X = 853, Y = 663, Width = 56, Height = 42 },  -- added bird
   { Name = "diff_3", Image = "df_bakery/diff_04.png", X = 607, Y = 661, Width = 86, Height = 43 },  -- moved banana
   { Name = "diff_4", Image = "df_bakery/diff_06.png", X = 565, Y = 300, Width = 32, Height = 38 },  -- recoloured egg
   { Name = "diff_5", Image = "df_bakery/diff_12.png", X = 950, Y = 242, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_6", Image = "df_bakery/diff_02.png", X = 794, Y = 498, Width = 36, Height = 72 },  -- removed whisk
   { Name = "picture", Image = "df_bakery/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
