-- The harbour card game's board: three peaks of 28 cards on four layers (each layer covers
-- half of the cards of the layer below), Tobin on the wall beside the table, and the harbour
-- behind them with its clouds, gulls and boats drifting by. Anchors are half a card apart.
TableTop =
{
   Width = 27,
   Height = 14,
   Background = "",
   Layers =
   {
      {
         LayerID = 0,
         Tiles =
         {
            { X = 7, Y = 3, Name = "card", Value = 0 },
            { X = 13, Y = 3, Name = "card", Value = 0 },
            { X = 19, Y = 3, Name = "card", Value = 0 },
         },
      },
      {
         LayerID = 1,
         Tiles =
         {
            { X = 6, Y = 4, Name = "card", Value = 0 },
            { X = 8, Y = 4, Name = "card", Value = 0 },
            { X = 12, Y = 4, Name = "card", Value = 0 },
            { X = 14, Y = 4, Name = "card", Value = 0 },
            { X = 18, Y = 4, Name = "card", Value = 0 },
            { X = 20, Y = 4, Name = "card", Value = 0 },
         },
      },
      {
         LayerID = 2,
         Tiles =
         {
            { X = 5, Y = 5, Name = "card", Value = 0 },
            { X = 7, Y = 5, Name = "card", Value = 0 },
            { X = 9, Y = 5, Name = "card", Value = 0 },
            { X = 11, Y = 5, Name = "card", Value = 0 },
            { X = 13, Y = 5, Name = "card", Value = 0 },
            { X = 15, Y = 5, Name = "card", Value = 0 },
            { X = 17, Y = 5, Name = "card", Value = 0 },
            { X = 19, Y = 5, Name = "card", Value = 0 },
            { X = 21, Y = 5, Name = "card", Value = 0 },
         },
      },
      {
         LayerID = 3,
         Tiles =
         {
            { X = 4, Y = 6, Name = "card", Value = 0 },
            { X = 6, Y = 6, Name = "card", Value = 0 },
            { X = 8, Y = 6, Name = "card", Value = 0 },
            { X = 10, Y = 6, Name = "card", Value = 0 },
            { X = 12, Y = 6, Name = "card", Value = 0 },
            { X = 14, Y = 6, Name = "card", Value = 0 },
            { X = 16, Y = 6, Name = "card", Value = 0 },
            { X = 18, Y = 6, Name = "card", Value = 0 },
            { X = 20, Y = 6, Name = "card", Value = 0 },
            { X = 22, Y = 6, Name = "card", Value = 0 },
         },
      },
   },
   Decos =
   {
      { Pos = { 0.84, 0.52 }, Image = "scene/tobin_stand.png", Layer = 4, Rotation = 0 },
      { Pos = { 0.84, 0.52 }, Image = "scene/tobin_face.png", Layer = 4, Rotation = 0 },
   },
}
Transient =
{
   { Image = "scene/cloud_a.png", Pos = { 0.05, 0.03 }, Dir = { 0.012, 0 }, Layer = 0 },
   { Image = "scene/cloud_b.png", Pos = { 0.55, 0.1 }, Dir = { 0.008, 0 }, Layer = 0 },
   { Image = "scene/cloud_c.png", Pos = { 0.32, 0.0 }, Dir = { 0.018, 0 }, Layer = 0 },
   { Image = "scene/boat.png", Pos = { 0.1, 0.48 }, Dir = { 0.01, 0 }, Layer = 1 },
   { Image = "scene/boat.png", Pos = { 0.68, 0.5 }, Dir = { -0.006, 0 }, Layer = 1 },
   { Image = "keeper/gull.png", Pos = { 0.25, 0.18 }, Dir = { 0.05, -0.004 }, Layer = 2 },
   { Image = "keeper/gull.png", Pos = { 0.78, 0.24 }, Dir = { -0.04, 0.003 }, Layer = 2 },
}
Transient_Background =
{
   Image = "scene/harbour.jpg",
}
