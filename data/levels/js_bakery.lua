-- Bakery Lane, the jigsaw (12 pieces): drawn by tools/placeart. Name is the piece's
-- picture, Image the same file under findifference/, X and Y its place in screen pixels.
Layers = {
   { Name = "findifference/js_bakery/piece_01.png", Image = "js_bakery/piece_01.png", X = 205, Y = 49, Width = 224, Height = 224, LayerID = 0 },
   { Name = "findifference/js_bakery/piece_02.png", Image = "js_bakery/piece_02.png", X = 335, Y = 49, Width = 224, Height = 224, LayerID = 1 },
   { Name = "findifference/js_bakery/piece_03.png", Image = "js_bakery/piece_03.png", X = 465, Y = 49, Width = 224, Height = 224, LayerID = 2 },
   { Name = "findifference/js_bakery/piece_04.png", Image = "js_bakery/piece_04.png", X = 595, Y = 49, Width = 224, Height = 224, LayerID = 3 },
   { Name = "findifference/js_bakery/piece_05.png", Image = "js_bakery/piece_05.png", X = 205, Y = 179, Width = 224, Height = 224, LayerID = 4 },
   { Name = "findifference/js_bakery/piece_06.png", Image = "js_bakery/piece_06.png", X = 335, Y = 179, Width = 224, Height = 224, LayerID = 5 },
   { Name = "findifference/js_bakery/piece_07.png", Image = "js_bakery/piece_07.png", X = 465, Y = 179, Width = 224, Height = 224, LayerID = 6 },
   { Name = "findifference/js_bakery/piece_08.png", Image = "js_bakery/piece_08.png", X = 595, Y = 179, Width = 224, Height = 224, LayerID = 7 },
   { Name = "findifference/js_bakery/piece_09.png", Image = "js_bakery/piece_09.png", X = 205, Y = 309, Width = 224, Height = 224, LayerID = 8 },
   { Name = "findifference/js_bakery/piece_10.png", Image = "js_bakery/piece_10.png", X = 335, Y = 309, Width = 224, Height = 224, LayerID = 9 },
   { Name = "findifference/js_bakery/piece_11.png", Image = "js_bakery/piece_11.png", X = 465, Y = 309, Width = 224, Height = 224, LayerID = 10 },
   { Name = "findifference/js_bakery/piece_12.png", Image = "js_bakery/piece_12.png", X = 595, Y = 309, Width = 224, Height = 224, LayerID = 11 },
}
