-- The painted window of the lamp room as a sliding puzzle: fifteen tiles of 110 px in a 4 x 4
-- frame (the bottom right cell is the hole). Each tile's place here is its home; the frame
-- around them is the backdrop. Pixels of the 1024 x 768 screen.
Layers = {
   { Name = "window_slide_bg", Image = "puzzles/window_slide/bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "tile_0_0", Image = "puzzles/window_slide/tile_0_0.png", X = 292, Y = 164, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_1_0", Image = "puzzles/window_slide/tile_1_0.png", X = 402, Y = 164, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_2_0", Image = "puzzles/window_slide/tile_2_0.png", X = 512, Y = 164, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_3_0", Image = "puzzles/window_slide/tile_3_0.png", X = 622, Y = 164, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_0_1", Image = "puzzles/window_slide/tile_0_1.png", X = 292, Y = 274, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_1_1", Image = "puzzles/window_slide/tile_1_1.png", X = 402, Y = 274, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_2_1", Image = "puzzles/window_slide/tile_2_1.png", X = 512, Y = 274, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_3_1", Image = "puzzles/window_slide/tile_3_1.png", X = 622, Y = 274, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_0_2", Image = "puzzles/window_slide/tile_0_2.png", X = 292, Y = 384, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_1_2", Image = "puzzles/window_slide/tile_1_2.png", X = 402, Y = 384, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_2_2", Image = "puzzles/window_slide/tile_2_2.png", X = 512, Y = 384, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_3_2", Image = "puzzles/window_slide/tile_3_2.png", X = 622, Y = 384, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_0_3", Image = "puzzles/window_slide/tile_0_3.png", X = 292, Y = 494, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_1_3", Image = "puzzles/window_slide/tile_1_3.png", X = 402, Y = 494, Width = 110, Height = 110, LayerID = 10 },
   { Name = "tile_2_3", Image = "puzzles/window_slide/tile_2_3.png", X = 512, Y = 494, Width = 110, Height = 110, LayerID = 10 },
}
