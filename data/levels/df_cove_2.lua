-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_07.png", X = 769, Y = 476, Width = 38, Height = 59 },  -- recoloured medal
   { Name = "diff_2", Image = "df_cove/diff_11.png", X = 793, Y = 213, Width = 49, Height = 43 },  -- added butterfly
   { Name = "diff_3", Image = "df_cove/diff_10.png", X = 605, Y = 657, Width = 36, Height = 41 },  -- added ladybird
   { Name = "diff_4", Image = "df_cove/diff_12.png", X = 546, Y = 691, Width = 47, Height = 48 },  -- added leaf
   { Name = "diff_5", Image = "df_cove/diff_05.png", X = 565, Y = 552, Width = 42, Height = 53 },  -- accent buoy
   { Name = "diff_6", Image = "df_cove/diff_08.png", X = 690, Y = 491, Width = 36, Height = 44 },  -- added acorn
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
