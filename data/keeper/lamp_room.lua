-- The lamp room at the top of the lighthouse: the great lamp hums while it is lit.
Layers = {
   { Name = "lamp_room_bg", Image = "lamp_room_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "great_lamp", Image = "great_lamp.png", X = 402, Y = 300, Width = 220, Height = 260, LayerID = 20 },
   { Name = "lens", Image = "lens.png", X = 700, Y = 600, Width = 70, Height = 70, LayerID = 10 },
}
