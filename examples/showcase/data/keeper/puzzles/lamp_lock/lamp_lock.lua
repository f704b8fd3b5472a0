-- The brass lock of the lamp-room door: three dials on a plate; each turns a quarter at a click
-- and the door opens when every arrow points at its teal mark. Pixels of the 1024 x 768
-- screen; a click beside the plate steps back.
Layers = {
   { Name = "lock_plate", Image = "puzzles/lamp_lock/plate.png", X = 242, Y = 200, Width = 540, Height = 430, LayerID = 50 },
   { Name = "lamp_dial_a_001", Image = "puzzles/lamp_lock/dial.png", X = 288, Y = 286, Width = 128, Height = 128, LayerID = 10 },
   { Name = "lamp_dial_b_001", Image = "puzzles/lamp_lock/dial.png", X = 448, Y = 286, Width = 128, Height = 128, LayerID = 10 },
   { Name = "lamp_dial_c_001", Image = "puzzles/lamp_lock/dial.png", X = 608, Y = 286, Width = 128, Height = 128, LayerID = 10 },
}
