-- Background of the stage: the harbour at dusk seen from the wooden pier the characters walk
-- on. Clouds drift, the sun glows, light shimmers and glints on its path, the boat bobs, the
-- lighthouse's flare turns, its pennant flies and the town's windows glow.
-- Positions and sizes are pixels of the 1024 x 768 screen, written as fractions of it.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   BackgroundTiles = { { Img = "scene/harbour.jpg" } },
   Background = {
      { Type = "pandecal", SpriteImg = "scene/cloud_a.png", Pos = { 120 / 1024, 70 / 768 },
        Size = { 360 / 1024, 72 / 768 }, Dir = { 7 / 1024, 0 }, Sort = -9, Alpha = 0.6 },
      { Type = "pandecal", SpriteImg = "scene/cloud_b.png", Pos = { 560 / 1024, 160 / 768 },
        Size = { 400 / 1024, 76 / 768 }, Dir = { 10 / 1024, 0 }, Sort = -9, Alpha = 0.5 },
      { Type = "pandecal", SpriteImg = "scene/cloud_c.png", Pos = { 20 / 1024, 250 / 768 },
        Size = { 200 / 1024, 44 / 768 }, Dir = { 15 / 1024, 0 }, Sort = -8, Alpha = 0.55 },
      { Type = "glowdecal", SpriteImg = "scene/sun_glow.png", Pos = { 352 / 1024, 286 / 768 },
        Size = { 320 / 1024, 320 / 768 }, Sort = -7 },
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 456 / 1024, 476 / 768 },
        Size = { 112 / 1024, 36 / 768 }, Dir = { 0.012, 0 }, Sort = -6, Additive = 1, Alpha = 0.5 },
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 420 / 1024, 512 / 768 },
        Size = { 184 / 1024, 90 / 768 }, Dir = { -0.008, 0 }, Sort = -6, Additive = 1, Alpha = 0.4 },
      { Type = "partsys", PartSys = "effects/sea_glint.p2d", Pos = { 430 / 1024, 486 / 768 },
        Size = { 164 / 1024, 90 / 768 }, Sort = -5 },
      { Type = "bobdecal", SpriteImg = "scene/boat.png", Pos = { 600 / 1024, 420 / 768 },
        Size = { 80 / 1024, 80 / 768 }, Dir = { 0.08, 0.1 }, Sort = -4 },
      { Type = "rotdecal", SpriteImg = "scene/flare.png", Pos = { 816 / 1024, 142 / 768 },
        Size = { 128 / 1024, 128 / 768 }, Dir = { 0.04, 0.04 }, Sort = -3, Additive = 1 },
      { Type = "softbody", Softbody = "softbody/pennant.sbd", Pos = { 881 / 1024, 144 / 768 },
        Sort = -3 },
      { Type = "glowdecal", SpriteImg = "scene/window_glow.png", Pos = { 0, 470 / 768 },
        Size = { 384 / 1024, 192 / 768 }, Sort = -2 },
      -- The pier across the bottom of the screen.
      { Type = "decal", SpriteImg = "scene/pier.png", Pos = { 0, 576 / 768 },
        Size = { 1, 192 / 768 }, Sort = -1 },
   },
}
