-- The fishing boat comes home through the storm, led by the great lamp: it sails in from the
-- right edge across the lamp room's windows to the harbour mouth; there the lamp answers with a
-- last flash and the tale of the night is told (BOAT_HOME). Pixels of the 1024 x 768 screen.
Cutscene = { Actors = { "boat", "great_lamp" } }

boat = {
   Type = "decal",
   FromData = "scene/boat.png",
   Frames = {
      { From = { 1000, 330 }, To = { 620, 336 }, Duration = 3, TriggerEvent = "boat_near" },
      { To = { 120, 344 }, Duration = 3, TriggerEvent = "boat_home" },
   },
}

great_lamp = {
   Type = "roomitem",
   FromData = "great_lamp",
   Frames = {
      { DelayEvent = "boat_near", CustomAction = "LAMP_FLASH" },
      { DelayEvent = "boat_home", CustomAction = "BOAT_HOME" },
   },
}
