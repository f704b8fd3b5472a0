-- Background of a story scene: one picture of 1280 x 960 pixels (a quarter larger than the
-- screen each way, so the camera can pan and zoom over it), drawn by demoart --story.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1.25, 1.25 } },
   BackgroundTiles = { { Img = "cutscene/market.png" } },
}
