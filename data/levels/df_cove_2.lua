-- Smugglers' Cove, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_cove/diff_03.png", X = 813, Y = 634, Width = 112, Height = 59 },  -- moved pocket_watch
   { Name = "diff_2", Image = "df_cove/diff_07.png", X = 769, Y = 476, Width = 38, Height = 59 },  -- recoloured medal
   { Name = "diff_3", Image = "df_cove/diff_10.png", X = 815, Y = 214, Width = 37, Height = 64 },  -- added balloon
   { Name = "diff_4", Image = "df_cove/diff_08.png", X = 721, Y = 495, Width = 42, Height = 39 },  -- added apple
   { Name = "diff_5", Image = "df_cove/diff_05.png", X = 565, Y = 552, Width = 42, Height = 53 },  -- accent buoy
   { Name = "diff_6", Image = "df_cove/diff_11.png", X = 607, Y = 691, Width = 54, Height = 41 },  -- added snail
   { Name = "picture", Image = "df_cove/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
