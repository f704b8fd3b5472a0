-- What happens when the held item (ItemA) is used on a room object (ItemB); either order works.
Combinations = {
   { ItemA = "pantry_key", ItemB = "sea_chest", Result = "key_head", DeleteA = true },
   { ItemA = "pantry_key", ItemB = "sea_chest_close", Result = "key_head", DeleteA = true },
   { ItemA = "brass_key", ItemB = "cellar_door", Action = "OPEN_CELLAR", DeleteA = true, PlayEffect = "key_sparkle" },
   -- The lamp: wick, oil, flame, each on the lamp the step before left (the keywords only echo it).
   { ItemA = "wick", ItemB = "great_lamp", Action = "FIT_WICK", DeleteA = true, Journal = "lamp_notes" },
   { ItemA = "oil_can", ItemB = "great_lamp_wicked", Action = "FILL_LAMP", Prerequisite = "wick_fitted", RequisiteString = "NEEDS_WICK" },
   { ItemA = "matches", ItemB = "great_lamp_filled", Action = "LIGHT_LAMP", Prerequisite = "lamp_filled", RequisiteString = "NEEDS_OIL" },
   -- The chapter: the chest gives the head of the broken cellar key, the two halves make the key,
   -- the key opens the kitchen's hatch.
   { ItemA = "key_head", ItemB = "key_shaft", Result = "cellar_key", DeleteA = true, DeleteB = true },
   { ItemA = "cellar_key", ItemB = "cellar_hatch", Action = "OPEN_HATCH", DeleteA = true, PlayEffect = "key_sparkle" },
}
