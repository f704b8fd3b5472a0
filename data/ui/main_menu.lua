-- Background of the main menu: the harbour at dusk over one screen.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   BackgroundTiles = { { Img = "ui_img/menu_bg.jpg" } },
}
