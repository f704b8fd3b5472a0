-- Tobin, a cutscene character: a body layer and a head layer on top of it (offsets in pixels).
-- Still, Tobin blinks now and then; walking, the legs take turns; talking, the mouth moves.
Character = {
   Idle = { "idle" },
   Animations = { "idle", "walk", "talk" },
}

idle = {
   Layers = {
      { Frames = { "TobinStand" } },
      { Frames = { "TobinFace", "TobinFace", "TobinBlink" } },
   },
}

walk = {
   NextAnim = "walk",
   Layers = {
      { Frames = { "TobinStepA", "TobinStepB" } },
      { Frames = { "TobinFace" } },
   },
}

talk = {
   NextAnim = "idle",
   Layers = {
      { Frames = { "TobinStand", "TobinStand" } },
      { Frames = { "TobinTalk", "TobinTalk", "TobinTalk", "TobinTalk", "TobinTalk", "TobinTalk" } },
   },
}
