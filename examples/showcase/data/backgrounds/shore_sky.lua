-- The shore's sky: clouds drifting slowly to the right (no tiles: the room draws the sky).
BGScene = {
   Info = { Width = 1, Height = 1, TileSize = { 1, 1 } },
   Background = {
      { Type = "pandecal", SpriteImg = "scene/cloud_a.png", Pos = { 60 / 1024, 40 / 768 },
        Size = { 300 / 1024, 60 / 768 }, Dir = { 8 / 1024, 0 }, Sort = -2, Alpha = 0.7 },
      { Type = "pandecal", SpriteImg = "scene/cloud_b.png", Pos = { 560 / 1024, 150 / 768 },
        Size = { 340 / 1024, 64 / 768 }, Dir = { 12 / 1024, 0 }, Sort = -2, Alpha = 0.6 },
   },
}
