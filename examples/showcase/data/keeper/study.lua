-- The keeper's study (pixels of the 1024 x 768 screen; a higher LayerID lies further back).
Layers = {
   { Name = "study_bg", Image = "study_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "kitchen_door", Image = "kitchen_door.png", X = 30, Y = 300, Width = 150, Height = 240, LayerID = 50 },
   { Name = "sea_chart", Image = "sea_chart.png", X = 200, Y = 200, Width = 160, Height = 110, LayerID = 30 },
   { Name = "logbook", Image = "logbook.png", X = 420, Y = 560, Width = 110, Height = 80, LayerID = 20 },
   { Name = "brass_key", Image = "brass_key.png", X = 600, Y = 600, Width = 80, Height = 30, LayerID = 10 },
   -- The chapter: the window on the harbour, the torn map on the desk, the door up the tower
   -- (shut, then open on its stairs).
   { Name = "study_window", Image = "study_window.png", X = 650, Y = 80, Width = 240, Height = 300, LayerID = 60 },
   { Name = "torn_map", Image = "torn_map.png", X = 672, Y = 572, Width = 124, Height = 50, LayerID = 15 },
   { Name = "tower_door", Image = "tower_door.png", X = 430, Y = 280, Width = 124, Height = 260, LayerID = 55 },
   { Name = "tower_way", Image = "tower_stairs.png", X = 432, Y = 336, Width = 120, Height = 200, LayerID = 56 },
   { Name = "matches", Image = "matches.png", X = 536, Y = 578, Width = 70, Height = 44, LayerID = 10 },
}
