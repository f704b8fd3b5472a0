-- The signal flags to paint: three white flags on a mast, a swatch of each flag's colour at the
-- board's right edge and three pots of paint. Pixels of the 1024 x 768 screen; the board covers
-- the middle of the screen, so a click beside it closes the puzzle.
Layers = {
   { Name = "flag_board", Image = "puzzles/flag_colours/flag_board.png", X = 162, Y = 110, Width = 700, Height = 520, LayerID = 40 },
   { Name = "flag_top_red", Image = "puzzles/flag_colours/flag_pennant.png", X = 420, Y = 150, Width = 220, Height = 120, LayerID = 10 },
   { Name = "flag_mid_blue", Image = "puzzles/flag_colours/flag_square.png", X = 420, Y = 280, Width = 220, Height = 120, LayerID = 10 },
   { Name = "flag_low_yellow", Image = "puzzles/flag_colours/flag_swallow.png", X = 420, Y = 410, Width = 220, Height = 120, LayerID = 10 },
   { Name = "pot_red", Image = "puzzles/flag_colours/pot_red.png", X = 220, Y = 160, Width = 90, Height = 100, LayerID = 10 },
   { Name = "pot_blue", Image = "puzzles/flag_colours/pot_blue.png", X = 220, Y = 290, Width = 90, Height = 100, LayerID = 10 },
   { Name = "pot_yellow", Image = "puzzles/flag_colours/pot_yellow.png", X = 220, Y = 420, Width = 90, Height = 100, LayerID = 10 },
}
