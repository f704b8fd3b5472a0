-- The keeper's sea chart, cut into six squares and laid on the study's shelf board in a muddle:
-- each piece's place here is its home. Pixels of the 1024 x 768 screen; a click beside the
-- board puts the chart away.
Layers = {
   { Name = "chart_board", Image = "puzzles/chart_shelf/board.png", X = 232, Y = 176, Width = 560, Height = 450, LayerID = 50 },
   { Name = "chart_piece_1", Image = "puzzles/chart_shelf/chart_tile_1.png", X = 272, Y = 216, Width = 160, Height = 160, LayerID = 10 },
   { Name = "chart_piece_2", Image = "puzzles/chart_shelf/chart_tile_2.png", X = 432, Y = 216, Width = 160, Height = 160, LayerID = 10 },
   { Name = "chart_piece_3", Image = "puzzles/chart_shelf/chart_tile_3.png", X = 592, Y = 216, Width = 160, Height = 160, LayerID = 10 },
   { Name = "chart_piece_4", Image = "puzzles/chart_shelf/chart_tile_4.png", X = 272, Y = 376, Width = 160, Height = 160, LayerID = 10 },
   { Name = "chart_piece_5", Image = "puzzles/chart_shelf/chart_tile_5.png", X = 432, Y = 376, Width = 160, Height = 160, LayerID = 10 },
   { Name = "chart_piece_6", Image = "puzzles/chart_shelf/chart_tile_6.png", X = 592, Y = 376, Width = 160, Height = 160, LayerID = 10 },
}
