-- The lighthouse keeper's kitchen. X, Y, Width and Height are pixels of the 1024 x 768 screen;
-- a higher LayerID lies further back. The things on the table come before the table here: the
-- room sorts them by LayerID.
Layers = {
   { Name = "kitchen_bg", Image = "kitchen_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100, BlendMode = "BlendMode.NORMAL" },
   { Name = "window_glow", Image = "window_glow.png", X = 590, Y = 95, Width = 320, Height = 300, LayerID = 90, BlendMode = "BlendMode.MULTIPLY" },
   { Name = "#cupboard", Image = "cupboard.png", X = 90, Y = 250, Width = 220, Height = 300, LayerID = 50 },
   { Name = "kettle", Image = "kettle.png", X = 470, Y = 392, Width = 120, Height = 100, LayerID = 20 },
   { Name = "oil_can", Image = "oil_can.png", X = 640, Y = 382, Width = 90, Height = 110, LayerID = 20 },
   { Name = "matches", Image = "matches.png", X = 770, Y = 448, Width = 70, Height = 44, LayerID = 10 },
   { Name = "pantry_key", Image = "pantry_key.png", X = 150, Y = 172, Width = 70, Height = 30, LayerID = 15 },
   { Name = "sea_chest", Image = "sea_chest.png", X = 840, Y = 560, Width = 160, Height = 120, LayerID = 30 },
   { Name = "table", Image = "table.png", X = 440, Y = 480, Width = 360, Height = 150, LayerID = 40 },
   { Name = "shell[sprite:keeper/shell.png]", Image = "not_this.png", X = 300, Y = 660, Width = 70, Height = 60, LayerID = 10 },
}
