-- The lamp wall: four signal lamps that show a signal the player repeats. Pixels of the
-- 1024 x 768 screen; a click beside the wall closes the puzzle.
Layers = {
   { Name = "lamp_wall", Image = "puzzles/signal_lamps/lamp_wall.png", X = 162, Y = 170, Width = 700, Height = 420, LayerID = 40 },
   { Name = "lamp_coral", Image = "puzzles/signal_lamps/lamp_coral.png", X = 212, Y = 305, Width = 110, Height = 150, LayerID = 10 },
   { Name = "lamp_honey", Image = "puzzles/signal_lamps/lamp_honey.png", X = 372, Y = 305, Width = 110, Height = 150, LayerID = 10 },
   { Name = "lamp_teal", Image = "puzzles/signal_lamps/lamp_teal.png", X = 532, Y = 305, Width = 110, Height = 150, LayerID = 10 },
   { Name = "lamp_rose", Image = "puzzles/signal_lamps/lamp_rose.png", X = 692, Y = 305, Width = 110, Height = 150, LayerID = 10 },
}
