-- Background of the third story scene: the market in the evening, one picture of 1280 x 960
-- pixels drawn by demoart --story. Over it: stars twinkle, the lit shop window glows and
-- fireflies wander between the stalls.
-- Element positions are pixels of the picture written as fractions of a 1024 x 768 screen.
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1.25, 1.25 } },
   BackgroundTiles = { { Img = "cutscene/market.png" } },
   Background = {
      { Type = "partsys", PartSys = "effects/sea_glint.p2d", Pos = { 0, 0 },
        Size = { 1280 / 1024, 300 / 768 }, Sort = -8 },
      { Type = "glowdecal", SpriteImg = "scene/sun_glow.png", Pos = { 470 / 1024, 440 / 768 },
        Size = { 240 / 1024, 240 / 768 }, Sort = -7 },
      { Type = "partsys", PartSys = "effects/fireflies.p2d", Pos = { 330 / 1024, 560 / 768 },
        Size = { 560 / 1024, 180 / 768 }, Sort = -5 },
   },
}
