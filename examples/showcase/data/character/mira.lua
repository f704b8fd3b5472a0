-- Mira, a cutscene character: a body layer and a head layer on top of it (offsets in pixels).
-- Still, Mira blinks now and then; walking, the legs take turns; talking, the mouth moves.
Character = {
   Idle = { "idle" },
   Animations = { "idle", "walk", "talk" },
}

idle = {
   Layers = {
      { Frames = { "MiraStand" } },
      { Frames = { "MiraFace", "MiraFace", "MiraBlink" } },
   },
}

walk = {
   NextAnim = "walk",
   Layers = {
      { Frames = { "MiraStepA", "MiraStepB" } },
      { Frames = { "MiraFace" } },
   },
}

talk = {
   NextAnim = "idle",
   Layers = {
      { Frames = { "MiraStand", "MiraStand" } },
      { Frames = { "MiraTalk", "MiraTalk", "MiraTalk", "MiraTalk", "MiraTalk", "MiraTalk" } },
   },
}
