-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_07.png", X = 827, Y = 643, Width = 56, Height = 63 },  -- recoloured boot
   { Name = "diff_2", Image = "df_boatyard/diff_02.png", X = 536, Y = 589, Width = 49, Height = 44 },  -- removed mug
   { Name = "diff_3", Image = "df_boatyard/diff_04.png", X = 713, Y = 638, Width = 72, Height = 73 },  -- recoloured ship_wheel
   { Name = "diff_4", Image = "df_boatyard/diff_11.png", X = 604, Y = 133, Width = 45, Height = 52 },  -- recoloured horseshoe
   { Name = "diff_5", Image = "df_boatyard/diff_05.png", X = 889, Y = 658, Width = 34, Height = 74 },  -- removed bottle
   { Name = "diff_6", Image = "df_boatyard/diff_12.png", X = 616, Y = 381, Width = 38, Height = 64 },  -- added balloon
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
