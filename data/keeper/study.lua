-- The keeper's study (pixels of the 1024 x 768 screen; a higher LayerID lies further back).
Layers = {
   { Name = "study_bg", Image = "study_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "kitchen_door", Image = "cellar_door.png", X = 30, Y = 300, Width = 150, Height = 240, LayerID = 50 },
   { Name = "sea_chart", Image = "sea_chart.png", X = 200, Y = 200, Width = 160, Height = 110, LayerID = 30 },
   { Name = "logbook", Image = "logbook.png", X = 420, Y = 560, Width = 110, Height = 80, LayerID = 20 },
   { Name = "brass_key", Image = "brass_key.png", X = 600, Y = 600, Width = 80, Height = 30, LayerID = 10 },
}
