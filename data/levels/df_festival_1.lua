-- Festival Square, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_festival/diff_07.png", X = 897, Y = 630, Width = 74, Height = 45 },  -- recoloured hat
   { Name = "diff_2", Image = "df_festival/diff_06.png", X = 782, Y = 444, Width = 48, Height = 73 },  -- recoloured kite
   { Name = "diff_3", Image = "df_festival/diff_01.png", X = 659, Y = 464, Width = 55, Height = 51 },  -- recoloured toy_boat
   { Name = "diff_4", Image = "df_festival/diff_03.png", X = 705, Y = 678, Width = 119, Height = 54 },  -- moved tambourine
   { Name = "diff_5", Image = "df_festival/diff_04.png", X = 665, Y = 551, Width = 47, Height = 57 },  -- removed spinning_top
   { Name = "diff_6", Image = "df_festival/diff_02.png", X = 823, Y = 559, Width = 99, Height = 46 },  -- moved dice
   { Name = "diff_7", Image = "df_festival/diff_08.png", X = 890, Y = 462, Width = 43, Height = 54 },  -- removed yoyo
   { Name = "picture", Image = "df_festival/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
