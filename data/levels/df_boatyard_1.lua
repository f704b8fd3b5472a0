-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_03.png", X = 715, Y = 635, Width = 74, Height = 75 },  -- grown lifebuoy
   { Name = "diff_2", Image = "df_boatyard/diff_09.png", X = 926, Y = 459, Width = 88, Height = 52 },  -- grown rope
   { Name = "diff_3", Image = "df_boatyard/diff_01.png", X = 536, Y = 575, Width = 49, Height = 44 },  -- recoloured mug
   { Name = "diff_4", Image = "df_boatyard/diff_08.png", X = 889, Y = 656, Width = 34, Height = 74 },  -- removed bottle
   { Name = "diff_5", Image = "df_boatyard/diff_12.png", X = 604, Y = 132, Width = 45, Height = 52 },  -- recoloured horseshoe
   { Name = "diff_6", Image = "df_boatyard/diff_14.png", X = 588, Y = 426, Width = 37, Height = 63 },  -- added balloon
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
