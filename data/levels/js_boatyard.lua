-- Boatyard, the jigsaw (20 pieces): drawn by tools/placeart. Name is the piece's
-- picture, Image the same file under findifference/, X and Y its place in screen pixels.
Layers = {
   { Name = "findifference/js_boatyard/piece_01.png", Image = "js_boatyard/piece_01.png", X = 197, Y = 56, Width = 190, Height = 190, LayerID = 0 },
   { Name = "findifference/js_boatyard/piece_02.png", Image = "js_boatyard/piece_02.png", X = 307, Y = 56, Width = 190, Height = 190, LayerID = 1 },
   { Name = "findifference/js_boatyard/piece_03.png", Image = "js_boatyard/piece_03.png", X = 417, Y = 56, Width = 190, Height = 190, LayerID = 2 },
   { Name = "findifference/js_boatyard/piece_04.png", Image = "js_boatyard/piece_04.png", X = 527, Y = 56, Width = 190, Height = 190, LayerID = 3 },
   { Name = "findifference/js_boatyard/piece_05.png", Image = "js_boatyard/piece_05.png", X = 637, Y = 56, Width = 190, Height = 190, LayerID = 4 },
   { Name = "findifference/js_boatyard/piece_06.png", Image = "js_boatyard/piece_06.png", X = 197, Y = 166, Width = 190, Height = 190, LayerID = 5 },
   { Name = "findifference/js_boatyard/piece_07.png", Image = "js_boatyard/piece_07.png", X = 307, Y = 166, Width = 190, Height = 190, LayerID = 6 },
   { Name = "findifference/js_boatyard/piece_08.png", Image = "js_boatyard/piece_08.png", X = 417, Y = 166, Width = 190, Height = 190, LayerID = 7 },
   { Name = "findifference/js_boatyard/piece_09.png", Image = "js_boatyard/piece_09.png", X = 527, Y = 166, Width = 190, Height = 190, LayerID = 8 },
   { Name = "findifference/js_boatyard/piece_10.png", Image = "js_boatyard/piece_10.png", X = 637, Y = 166, Width = 190, Height = 190, LayerID = 9 },
   { Name = "findifference/js_boatyard/piece_11.png", Image = "js_boatyard/piece_11.png", X = 197, Y = 276, Width = 190, Height = 190, LayerID = 10 },
   { Name = "findifference/js_boatyard/piece_12.png", Image = "js_boatyard/piece_12.png", X = 307, Y = 276, Width = 190, Height = 190, LayerID = 11 },
   { Name = "findifference/js_boatyard/piece_13.png", Image = "js_boatyard/piece_13.png", X = 417, Y = 276, Width = 190, Height = 190, LayerID = 12 },
   { Name = "findifference/js_boatyard/piece_14.png", Image = "js_boatyard/piece_14.png", X = 527, Y = 276, Width = 190, Height = 190, LayerID = 13 },
   { Name = "findifference/js_boatyard/piece_15.png", Image = "js_boatyard/piece_15.png", X = 637, Y = 276, Width = 190, Height = 190, LayerID = 14 },
   { Name = "findifference/js_boatyard/piece_16.png", Image = "js_boatyard/piece_16.png", X = 197, Y = 386, Width = 190, Height = 190, LayerID = 15 },
   { Name = "findifference/js_boatyard/piece_17.png", Image = "js_boatyard/piece_17.png", X = 307, Y = 386, Width = 190, Height = 190, LayerID = 16 },
   { Name = "findifference/js_boatyard/piece_18.png", Image = "js_boatyard/piece_18.png", X = 417, Y = 386, Width = 190, Height = 190, LayerID = 17 },
   { Name = "findifference/js_boatyard/piece_19.png", Image = "js_boatyard/piece_19.png", X = 527, Y = 386, Width = 190, Height = 190, LayerID = 18 },
   { Name = "findifference/js_boatyard/piece_20.png", Image = "js_boatyard/piece_20.png", X = 637, Y = 386, Width = 190, Height = 190, LayerID = 19 },
}
