-- Background of the first story scene: the harbour at dawn, one picture of 1280 x 960 pixels (a
-- quarter larger than the screen each way, room for the story camera's pan and zoom) drawn by
-- demoart --story. Over it: two clouds drift, the rising sun glows, light shimmers on its path
-- and glints flare there, and the lighthouse's lamp turns.
-- Element positions are pixels of the picture written as fractions of a 1024 x 768 screen.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1.25, 1.25 } },
   BackgroundTiles = { { Img = "cutscene/harbour.png" } },
   Background = {
      { Type = "pandecal", SpriteImg = "scene/cloud_a.png", Pos = { 80 / 1024, 96 / 768 },
        Size = { 360 / 1024, 72 / 768 }, Dir = { 6 / 1024, 0 }, Sort = -9, Alpha = 0.45 },
      { Type = "pandecal", SpriteImg = "scene/cloud_c.png", Pos = { 760 / 1024, 250 / 768 },
        Size = { 220 / 1024, 46 / 768 }, Dir = { 10 / 1024, 0 }, Sort = -9, Alpha = 0.4 },
      { Type = "glowdecal", SpriteImg = "scene/sun_glow.png", Pos = { 740 / 1024, 318 / 768 },
        Size = { 320 / 1024, 320 / 768 }, Sort = -7 },
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 830 / 1024, 560 / 768 },
        Size = { 140 / 1024, 40 / 768 }, Dir = { 0.012, 0 }, Sort = -6, Additive = 1,
        Alpha = 0.5 },
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 790 / 1024, 610 / 768 },
        Size = { 220 / 1024, 90 / 768 }, Dir = { -0.008, 0 }, Sort = -6, Additive = 1,
        Alpha = 0.4 },
      { Type = "partsys", PartSys = "effects/sea_glint.p2d", Pos = { 810 / 1024, 570 / 768 },
        Size = { 180 / 1024, 160 / 768 }, Sort = -5 },
      { Type = "rotdecal", SpriteImg = "scene/flare.png", Pos = { 150 / 1024, 202 / 768 },
        Size = { 128 / 1024, 128 / 768 }, Dir = { 0.04, 0.04 }, Sort = -3, Additive = 1 },
   },
}
