-- A close look at the keeper's sea chest: the chest with a shell and a crab on its lid. Pixels
-- of the 1024 x 768 screen; the view covers only the middle of the screen, so a click beside it
-- closes it.
Layers = {
   { Name = "sea_chest", Image = "sea_chest.png", X = 312, Y = 234, Width = 400, Height = 300, LayerID = 30 },
   { Name = "shell", Image = "shell.png", X = 380, Y = 250, Width = 105, Height = 90, LayerID = 10 },
   { Name = "crab", Image = "crab.png", X = 560, Y = 240, Width = 110, Height = 90, LayerID = 10 },
}
