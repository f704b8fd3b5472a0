-- Background of the credits screen: a plum night.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   BackgroundTiles = { { Img = "ui_img/credits_bg.png" } },
}
