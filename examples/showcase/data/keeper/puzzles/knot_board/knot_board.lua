-- The knot board: six knots and the keeper's book open at the two to pick. Pixels of the
-- 1024 x 768 screen; a click beside the board closes the puzzle.
Layers = {
   { Name = "knot_board_bg", Image = "puzzles/knot_board/knot_board.png", X = 162, Y = 110, Width = 700, Height = 520, LayerID = 40 },
   { Name = "knot_book", Image = "puzzles/knot_board/knot_book.png", X = 200, Y = 180, Width = 220, Height = 150, LayerID = 10 },
   { Name = "knot_bowline", Image = "puzzles/knot_board/knot_bowline.png", X = 460, Y = 170, Width = 120, Height = 120, LayerID = 10 },
   { Name = "knot_reef", Image = "puzzles/knot_board/knot_reef.png", X = 590, Y = 170, Width = 120, Height = 120, LayerID = 10 },
   { Name = "knot_hitch", Image = "puzzles/knot_board/knot_hitch.png", X = 720, Y = 170, Width = 120, Height = 120, LayerID = 10 },
   { Name = "knot_eight", Image = "puzzles/knot_board/knot_eight.png", X = 460, Y = 340, Width = 120, Height = 120, LayerID = 10 },
   { Name = "knot_sheet", Image = "puzzles/knot_board/knot_sheet.png", X = 590, Y = 340, Width = 120, Height = 120, LayerID = 10 },
   { Name = "knot_turn", Image = "puzzles/knot_board/knot_turn.png", X = 720, Y = 340, Width = 120, Height = 120, LayerID = 10 },
}
