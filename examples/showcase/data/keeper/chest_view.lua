-- A close look at the keeper's sea chest: the chest with a shell and a crab on its lid. Pixels
-- of the 1024 x 768 screen; the view covers only the middle of the screen, so a click beside it
-- closes it.
Layers = {
   { Name = "sea_chest_close", Image = "sea_chest.png", X = 432, Y = 324, Width = 160, Height = 120, LayerID = 30 },
   { Name = "shell", Image = "shell.png", X = 447, Y = 278, Width = 70, Height = 60, LayerID = 10 },
   { Name = "crab", Image = "crab.png", X = 510, Y = 290, Width = 90, Height = 50, LayerID = 10 },
}
