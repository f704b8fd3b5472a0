-- Boatyard, the jigsaw (20 pieces): drawn by tools/placeart. Name is the piece's
-- picture (an entry of jigsaw/sprites.lua), Image the same file under findifference/, X and Y
-- its place in screen pixels.
Layers = {
   { Name = "js_boatyard_piece_01", Image = "js_boatyard/tile_01.png", X = 9, Y = 67, Width = 140, Height = 134, LayerID = 0 },
   { Name = "js_boatyard_piece_02", Image = "js_boatyard/tile_02.png", X = 103, Y = 67, Width = 140, Height = 134, LayerID = 1 },
   { Name = "js_boatyard_piece_03", Image = "js_boatyard/tile_03.png", X = 197, Y = 67, Width = 140, Height = 134, LayerID = 2 },
   { Name = "js_boatyard_piece_04", Image = "js_boatyard/tile_04.png", X = 291, Y = 67, Width = 140, Height = 134, LayerID = 3 },
   { Name = "js_boatyard_piece_05", Image = "js_boatyard/tile_05.png", X = 385, Y = 67, Width = 140, Height = 134, LayerID = 4 },
   { Name = "js_boatyard_piece_06", Image = "js_boatyard/tile_06.png", X = 9, Y = 155, Width = 140, Height = 134, LayerID = 5 },
   { Name = "js_boatyard_piece_07", Image = "js_boatyard/tile_07.png", X = 103, Y = 155, Width = 140, Height = 134, LayerID = 6 },
   { Name = "js_boatyard_piece_08", Image = "js_boatyard/tile_08.png", X = 197, Y = 155, Width = 140, Height = 134, LayerID = 7 },
   { Name = "js_boatyard_piece_09", Image = "js_boatyard/tile_09.png", X = 291, Y = 155, Width = 140, Height = 134, LayerID = 8 },
   { Name = "js_boatyard_piece_10", Image = "js_boatyard/tile_10.png", X = 385, Y = 155, Width = 140, Height = 134, LayerID = 9 },
   { Name = "js_boatyard_piece_11", Image = "js_boatyard/tile_11.png", X = 9, Y = 243, Width = 140, Height = 134, LayerID = 10 },
   { Name = "js_boatyard_piece_12", Image = "js_boatyard/tile_12.png", X = 103, Y = 243, Width = 140, Height = 134, LayerID = 11 },
   { Name = "js_boatyard_piece_13", Image = "js_boatyard/tile_13.png", X = 197, Y = 243, Width = 140, Height = 134, LayerID = 12 },
   { Name = "js_boatyard_piece_14", Image = "js_boatyard/tile_14.png", X = 291, Y = 243, Width = 140, Height = 134, LayerID = 13 },
   { Name = "js_boatyard_piece_15", Image = "js_boatyard/tile_15.png", X = 385, Y = 243, Width = 140, Height = 134, LayerID = 14 },
   { Name = "js_boatyard_piece_16", Image = "js_boatyard/tile_16.png", X = 9, Y = 331, Width = 140, Height = 134, LayerID = 15 },
   { Name = "js_boatyard_piece_17", Image = "js_boatyard/tile_17.png", X = 103, Y = 331, Width = 140, Height = 134, LayerID = 16 },
   { Name = "js_boatyard_piece_18", Image = "js_boatyard/tile_18.png", X = 197, Y = 331, Width = 140, Height = 134, LayerID = 17 },
   { Name = "js_boatyard_piece_19", Image = "js_boatyard/tile_19.png", X = 291, Y = 331, Width = 140, Height = 134, LayerID = 18 },
   { Name = "js_boatyard_piece_20", Image = "js_boatyard/tile_20.png", X = 385, Y = 331, Width = 140, Height = 134, LayerID = 19 },
}
