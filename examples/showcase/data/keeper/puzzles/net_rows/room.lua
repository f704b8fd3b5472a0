-- The fishing net laid out on the jetty: five floats on their ropes, each cut into three rows of
-- 100 px. Rows slide sideways; a float whose three parts line up is taken off the net. Each
-- part's place here is its home. Pixels of the 1024 x 768 screen.
Layers = {
   { Name = "net_rows_bg", Image = "puzzles/net_rows/bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "float_0_0", Image = "puzzles/net_rows/float_0_0.png", X = 262, Y = 234, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_1_0", Image = "puzzles/net_rows/float_1_0.png", X = 362, Y = 234, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_2_0", Image = "puzzles/net_rows/float_2_0.png", X = 462, Y = 234, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_3_0", Image = "puzzles/net_rows/float_3_0.png", X = 562, Y = 234, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_4_0", Image = "puzzles/net_rows/float_4_0.png", X = 662, Y = 234, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_0_1", Image = "puzzles/net_rows/float_0_1.png", X = 262, Y = 334, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_1_1", Image = "puzzles/net_rows/float_1_1.png", X = 362, Y = 334, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_2_1", Image = "puzzles/net_rows/float_2_1.png", X = 462, Y = 334, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_3_1", Image = "puzzles/net_rows/float_3_1.png", X = 562, Y = 334, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_4_1", Image = "puzzles/net_rows/float_4_1.png", X = 662, Y = 334, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_0_2", Image = "puzzles/net_rows/float_0_2.png", X = 262, Y = 434, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_1_2", Image = "puzzles/net_rows/float_1_2.png", X = 362, Y = 434, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_2_2", Image = "puzzles/net_rows/float_2_2.png", X = 462, Y = 434, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_3_2", Image = "puzzles/net_rows/float_3_2.png", X = 562, Y = 434, Width = 100, Height = 100, LayerID = 10 },
   { Name = "float_4_2", Image = "puzzles/net_rows/float_4_2.png", X = 662, Y = 434, Width = 100, Height = 100, LayerID = 10 },
}
