-- Background of the second story scene: the shop, dusty and dark, one picture of 1280 x 960
-- pixels drawn by demoart --story. Over it: the morning light through the window breathes and
-- the brass key on the counter sparkles.
-- Element positions are pixels of the picture written as fractions of a 1024 x 768 screen.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1.25, 1.25 } },
   BackgroundTiles = { { Img = "cutscene/shop.png" } },
   Background = {
      { Type = "glowdecal", SpriteImg = "scene/sun_glow.png", Pos = { 170 / 1024, 150 / 768 },
        Size = { 320 / 1024, 300 / 768 }, Sort = -7 },
      { Type = "partsys", PartSys = "effects/sea_glint.p2d", Pos = { 500 / 1024, 680 / 768 },
        Size = { 120 / 1024, 40 / 768 }, Sort = -5 },
   },
}
