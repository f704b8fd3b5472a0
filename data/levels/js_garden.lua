-- Flower Garden, the jigsaw (12 pieces): drawn by tools/placeart. Name is the piece's
-- picture (an entry of jigsaw/sprites.lua), Image the same file under findifference/, X and Y
-- its place in screen pixels.
Layers = {
   { Name = "js_garden_piece_01", Image = "js_garden/tile_01.png", X = 4, Y = 67, Width = 168, Height = 168, LayerID = 0 },
   { Name = "js_garden_piece_02", Image = "js_garden/tile_02.png", X = 116, Y = 67, Width = 168, Height = 168, LayerID = 1 },
   { Name = "js_garden_piece_03", Image = "js_garden/tile_03.png", X = 228, Y = 67, Width = 168, Height = 168, LayerID = 2 },
   { Name = "js_garden_piece_04", Image = "js_garden/tile_04.png", X = 340, Y = 67, Width = 168, Height = 168, LayerID = 3 },
   { Name = "js_garden_piece_05", Image = "js_garden/tile_05.png", X = 4, Y = 179, Width = 168, Height = 168, LayerID = 4 },
   { Name = "js_garden_piece_06", Image = "js_garden/tile_06.png", X = 116, Y = 179, Width = 168, Height = 168, LayerID = 5 },
   { Name = "js_garden_piece_07", Image = "js_garden/tile_07.png", X = 228, Y = 179, Width = 168, Height = 168, LayerID = 6 },
   { Name = "js_garden_piece_08", Image = "js_garden/tile_08.png", X = 340, Y = 179, Width = 168, Height = 168, LayerID = 7 },
   { Name = "js_garden_piece_09", Image = "js_garden/tile_09.png", X = 4, Y = 291, Width = 168, Height = 168, LayerID = 8 },
   { Name = "js_garden_piece_10", Image = "js_garden/tile_10.png", X = 116, Y = 291, Width = 168, Height = 168, LayerID = 9 },
   { Name = "js_garden_piece_11", Image = "js_garden/tile_11.png", X = 228, Y = 291, Width = 168, Height = 168, LayerID = 10 },
   { Name = "js_garden_piece_12", Image = "js_garden/tile_12.png", X = 340, Y = 291, Width = 168, Height = 168, LayerID = 11 },
}
