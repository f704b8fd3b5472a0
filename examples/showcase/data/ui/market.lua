-- Background of the market screen: the evening sky stretched over one screen.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   BackgroundTiles = { { Img = "ui_img/backdrop.png" } },
}
