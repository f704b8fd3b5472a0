-- Old Library, find the differences, level 1 of 2: drawn by tools/placeart.
-- X, Y, Width and Height are screen pixels; every layer but the last is a difference (in the
-- right half), the last is the picture.
Layers = {
   { Name = "diff_1", Image = "df_library/diff_08.png", X = 864, Y = 159, Width = 94, Height = 69 },  -- moved telescope
   { Name = "diff_2", Image = "df_library/diff_02.png", X = 555, Y = 421, Width = 48, Height = 60 },  -- removed book
   { Name = "diff_3", Image = "df_library/diff_09.png", X = 613, Y = 395, Width = 40, Height = 87 },  -- grown quill
   { Name = "diff_4", Image = "df_library/diff_10.png", X = 889, Y = 673, Width = 73, Height = 46 },  -- removed hat
   { Name = "diff_5", Image = "df_library/diff_04.png", X = 781, Y = 450, Width = 85, Height = 34 },  -- moved glasses
   { Name = "diff_6", Image = "df_library/diff_03.png", X = 953, Y = 373, Width = 52, Height = 54 },  -- grown ring
   { Name = "picture", Image = "df_library/base.jpg", X = 0, Y = 0, Width = 1024, Height = 768 },
}
