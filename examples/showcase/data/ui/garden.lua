-- Background of the garden screen: the evening sky, the bank of the pond, the flag pole and
-- the lamp post, stretched over one screen.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   BackgroundTiles = { { Img = "ui_img/garden_bg.png" } },
}
