-- A boat sails across the sea off the shore and out beyond the right edge; when it is halfway
-- the starfish on the beach glints (pixels of the 1024 x 768 screen).
Cutscene = { Actors = { "boat", "starfish" } }

boat = {
   Type = "decal",
   FromData = "scene/boat.png",
   Frames = {
      { From = { 100, 380 }, To = { 500, 380 }, Duration = 16, TriggerEvent = "boat_half" },
      { To = { 1100, 380 }, Duration = 24 },
   },
}

starfish = {
   Type = "roomitem",
   FromData = "starfish",
   Frames = {
      { DelayEvent = "boat_half", CustomAction = "STARFISH_GLINT" },
   },
}
