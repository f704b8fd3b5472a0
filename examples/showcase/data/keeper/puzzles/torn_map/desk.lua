-- The keeper's desk with the torn harbour map: six pieces whose places here are where they
-- belong (the jigsaw scatters them). Pixels of the 1024 x 768 screen.
Layers = {
   { Name = "desk_bg", Image = "puzzles/torn_map/desk_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "map_001", Image = "puzzles/torn_map/map_001.png", X = 272, Y = 150, Width = 160, Height = 180, LayerID = 10 },
   { Name = "map_002", Image = "puzzles/torn_map/map_002.png", X = 432, Y = 150, Width = 160, Height = 180, LayerID = 10 },
   { Name = "map_003", Image = "puzzles/torn_map/map_003.png", X = 592, Y = 150, Width = 160, Height = 180, LayerID = 10 },
   { Name = "map_004", Image = "puzzles/torn_map/map_004.png", X = 272, Y = 330, Width = 160, Height = 180, LayerID = 10 },
   { Name = "map_005", Image = "puzzles/torn_map/map_005.png", X = 432, Y = 330, Width = 160, Height = 180, LayerID = 10 },
   { Name = "map_006", Image = "puzzles/torn_map/map_006.png", X = 592, Y = 330, Width = 160, Height = 180, LayerID = 10 },
}
