-- The cellar under the keeper's house.
Layers = {
   { Name = "cellar_bg", Image = "cellar_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "cellar_door", Image = "cellar_door.png", X = 120, Y = 220, Width = 200, Height = 320, LayerID = 50 },
   { Name = "wick", Image = "wick.png", X = 520, Y = 560, Width = 30, Height = 70, LayerID = 20 },
   { Name = "hermit_crab", Image = "crab.png", X = 400, Y = 650, Width = 60, Height = 34, LayerID = 10 },
   { Name = "crab", Image = "crab.png", X = 700, Y = 620, Width = 90, Height = 50, LayerID = 10 },
}
