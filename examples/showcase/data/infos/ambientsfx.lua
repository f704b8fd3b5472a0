-- Background sounds of the rooms: one of the sounds every 0 to Interval seconds.
AmbientSFX = {
   { Name = "harbour_day", Interval = 8, SFX_1 = "sounds/sfx/wind.ogg", SFX_2 = "sounds/sfx/whoosh.wav" },
   { Name = "quiet_house", Interval = 15, SFX_1 = "sounds/sfx/click_a.wav" },
   { Name = "cellar_drip", Interval = 4, SFX_1 = "sounds/sfx/key_tap.wav", SFX_3 = "sounds/sfx/click_b.wav" },
   { Name = "gale", SFX_1 = "sounds/sfx/wind.ogg" },
}
