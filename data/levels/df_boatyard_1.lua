-- Boatyard, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_boatyard/diff_03.png", X = 712, Y = 636, Width = 98, Height = 75 },  -- moved ship_wheel
   { Name = "diff_2", Image = "df_boatyard/diff_09.png", X = 865, Y = 656, Width = 58, Height = 74 },  -- moved bottle
   { Name = "diff_3", Image = "df_boatyard/diff_04.png", X = 524, Y = 619, Width = 93, Height = 65 },  -- moved oiler
   { Name = "diff_4", Image = "df_boatyard/diff_14.png", X = 929, Y = 392, Width = 50, Height = 43 },  -- added butterfly
   { Name = "diff_5", Image = "df_boatyard/diff_11.png", X = 645, Y = 663, Width = 51, Height = 74 },  -- mirrored axe
   { Name = "diff_6", Image = "df_boatyard/diff_05.png", X = 604, Y = 132, Width = 45, Height = 52 },  -- recoloured horseshoe
   { Name = "picture", Image = "df_boatyard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
