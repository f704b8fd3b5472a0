-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_06.png", X = 897, Y = 630, Width = 74, Height = 45 },  -- recoloured hat
   { Name = "diff_2", Image = "df_festival/diff_01.png", X = 643, Y = 446, Width = 55, Height = 51 },  -- recoloured toy_boat
   { Name = "diff_3", Image = "df_festival/diff_11.png", X = 706, Y = 306, Width = 49, Height = 44 },  -- added butterfly
   { Name = "diff_4", Image = "df_festival/diff_04.png", X = 664, Y = 551, Width = 48, Height = 57 },  -- removed spinning_top
   { Name = "diff_5", Image = "df_festival/diff_07.png", X = 882, Y = 474, Width = 41, Height = 51 },  -- recoloured yoyo
   { Name = "diff_6", Image = "df_festival/diff_03.png", X = 705, Y = 678, Width = 161, Height = 54 },  -- moved tambourine
   { Name = "diff_7", Image = "df_festival/diff_02.png", X = 823, Y = 560, Width = 132, Height = 45 },  -- moved dice
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
