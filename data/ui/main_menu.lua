-- Background of the main menu: the harbour at dusk (scene/harbour.jpg, drawn by demoart
-- --scene). Clouds drift across the sky, the sun glows, light shimmers and glints on the water,
-- a boat bobs beside the cliff, the lighthouse's flare turns and its pennant flies. In the front
-- layer, which is drawn over the menu but lies left of its card, the town's windows glow and
-- Pip waves from the quay.
-- Positions and sizes are pixels of the 1024 x 768 screen, written as fractions of it.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   BackgroundTiles = { { Img = "scene/harbour.jpg" } },
   Background = {
      -- Clouds, slowest highest.
      { Type = "pandecal", SpriteImg = "scene/cloud_a.png", Pos = { 40 / 1024, 64 / 768 },
        Size = { 360 / 1024, 72 / 768 }, Dir = { 6 / 1024, 0 }, Sort = -9, Alpha = 0.6 },
      { Type = "pandecal", SpriteImg = "scene/cloud_b.png", Pos = { 600 / 1024, 130 / 768 },
        Size = { 400 / 1024, 76 / 768 }, Dir = { 9 / 1024, 0 }, Sort = -9, Alpha = 0.5 },
      { Type = "pandecal", SpriteImg = "scene/cloud_c.png", Pos = { 260 / 1024, 236 / 768 },
        Size = { 200 / 1024, 44 / 768 }, Dir = { 14 / 1024, 0 }, Sort = -8, Alpha = 0.55 },
      { Type = "pandecal", SpriteImg = "scene/cloud_a.png", Pos = { 720 / 1024, 318 / 768 },
        Size = { 260 / 1024, 48 / 768 }, Dir = { 18 / 1024, 0 }, Sort = -8, Alpha = 0.4 },
      -- The sun's glow, pulsing.
      { Type = "glowdecal", SpriteImg = "scene/sun_glow.png", Pos = { 352 / 1024, 286 / 768 },
        Size = { 320 / 1024, 320 / 768 }, Sort = -7 },
      -- Light on the sun's path, narrow near the horizon and wider nearer.
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 456 / 1024, 476 / 768 },
        Size = { 112 / 1024, 36 / 768 }, Dir = { 0.012, 0 }, Sort = -6, Additive = 1, Alpha = 0.5 },
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 420 / 1024, 512 / 768 },
        Size = { 184 / 1024, 90 / 768 }, Dir = { -0.008, 0 }, Sort = -6, Additive = 1, Alpha = 0.4 },
      { Type = "uvdecal", SpriteImg = "scene/shimmer.png", Pos = { 392 / 1024, 604 / 768 },
        Size = { 240 / 1024, 164 / 768 }, Dir = { 0.016, 0 }, Sort = -6, Additive = 1, Alpha = 0.35 },
      -- Glints beside the cliff and below the menu.
      { Type = "partsys", PartSys = "effects/sea_glint.p2d", Pos = { 676 / 1024, 486 / 768 },
        Size = { 110 / 1024, 130 / 768 }, Sort = -5 },
      { Type = "partsys", PartSys = "effects/sea_glint.p2d", Pos = { 400 / 1024, 700 / 768 },
        Size = { 280 / 1024, 60 / 768 }, Sort = -5 },
      -- The boat on the water between the menu and the cliff.
      { Type = "bobdecal", SpriteImg = "scene/boat.png", Pos = { 682 / 1024, 414 / 768 },
        Size = { 96 / 1024, 96 / 768 }, Dir = { 0.08, 0.1 }, Sort = -4 },
      -- The lighthouse's flare.
      { Type = "rotdecal", SpriteImg = "scene/flare.png", Pos = { 816 / 1024, 142 / 768 },
        Size = { 128 / 1024, 128 / 768 }, Dir = { 0.04, 0.04 }, Sort = -3, Additive = 1 },
      -- The pennant on the lighthouse's mast.
      { Type = "softbody", Softbody = "softbody/pennant.sbd", Pos = { 881 / 1024, 144 / 768 },
        Sort = -3 },
      -- The town's windows, in front.
      { Type = "glowdecal", SpriteImg = "scene/window_glow.png", Pos = { 0, 470 / 768 },
        Size = { 384 / 1024, 192 / 768 }, Sort = 1 },
      -- Pip on the quay, waving (a biped of anim/; its feet stand at the element's centre).
      { Type = "biped", Biped = "wave", Pos = { 186 / 1024, 660 / 768 }, Sort = 2 },
   },
}
