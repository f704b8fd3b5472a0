-- The meeting on the quay: Mira walks in from the left; once she stands there Tobin comes in
-- from the right (mirrored, facing her), and a moment after he stops the stage opens their
-- dialog harbour_hello. Positions are the characters' top-left corners in pixels.
Cutscene = { Actors = { "mira", "tobin" } }

mira = {
   Type = "character",
   FromData = "mira",
   Frames = {
      { From = { -140, 420 }, To = { 150, 420 }, Duration = 2.4, SetAnimation = "walk" },
      { SetAnimation = "idle", TriggerEvent = "mira_arrived" },
      { DelayEvent = "tobin_arrived", SetAnimation = "talk" },
   },
}

tobin = {
   Type = "character",
   FromData = "tobin",
   Frames = {
      { DelayEvent = "mira_arrived", From = { 1100, 420 }, To = { 746, 420 }, Duration = 2.0,
        SetAnimation = "walk", Flip = true, TriggerAudio = "whoosh" },
      { SetAnimation = "idle", Flip = true, TriggerEvent = "tobin_arrived" },
      { DelayTime = 1.2, Flip = true, CustomAction = "DIALOG", CustomTarget = "harbour_hello" },
   },
}
