-- Orchard Farm, find the differences, level 2 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_orchard/diff_04.png", X = 647, Y = 521, Width = 49, Height = 56 },  -- removed cherries
   { Name = "diff_2", Image = "df_orchard/diff_13.png", X = 766, Y = 678, Width = 51, Height = 53 },  -- recoloured leaf
   { Name = "diff_3", Image = "df_orchard/diff_14.png", X = 726, Y = 620, Width = 42, Height = 43 },  -- added ball
   { Name = "diff_4", Image = "df_orchard/diff_09.png", X = 826, Y = 377, Width = 34, Height = 72 },  -- removed axe
   { Name = "diff_5", Image = "df_orchard/diff_06.png", X = 677, Y = 438, Width = 58, Height = 44 },  -- mirrored bird
   { Name = "diff_6", Image = "df_orchard/diff_11.png", X = 766, Y = 447, Width = 36, Height = 42 },  -- recoloured ladybird
   { Name = "diff_7", Image = "df_orchard/diff_12.png", X = 561, Y = 529, Width = 50, Height = 47 },  -- mirrored apple
   { Name = "picture", Image = "df_orchard/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
