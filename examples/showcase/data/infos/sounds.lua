-- Sounds of the sound events, per owner (Type item, room, minigame or event).
Sounds = {
   { Name = "oil_can", OnPickup = "sounds/sfx/pickup.wav", OnUse = "sounds/sfx/click_a.wav" },
   { Name = "matches", OnPickup = "sounds/sfx/pickup.wav", OnUse = "sounds/sfx/key_tap.wav" },
   { Name = "pantry_key", OnPickup = "sounds/sfx/pickup.wav", OnInventory = "sounds/sfx/key_tap.wav", OnCorrect = "sounds/sfx/whoosh.wav", OnWrong = "sounds/sfx/click_b.wav" },
   { Name = "great_lamp", OnActivate = "sounds/sfx/whoosh.wav", ActiveLoop = "sounds/sfx/wind.ogg", ActiveLoop_Type = "loop" },
   { Name = "crab", OnUse = "sounds/sfx/click_b.wav" },
   { Name = "hermit_crab", OnUse = "sounds/sfx/click_b.wav" },
   { Name = "keeper_kitchen", Type = "room", OnShow = "sounds/sfx/whoosh.wav" },
   { Name = "chart_shelf", Type = "minigame", OnCorrect = "sounds/sting_win.ogg", OnCorrect_Type = "sting" },
   { Name = "chart", FromIdx = 1, ToIdx = 4, OnPickup = "sounds/sfx/click_b.wav" },
   { Name = "great_lamp_lit", OnShow = "sounds/sfx/wind.ogg", OnShow_Type = "loop", ActiveLoop = "sounds/sfx/wind.ogg", ActiveLoop_Type = "loop" },
}
