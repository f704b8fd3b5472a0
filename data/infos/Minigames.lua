-- The searches that open inside rooms (Name and Type are required).
Minigames = {
   -- Mira's list over the kitchen: five of the clutter to find.
   { Name = "kitchen_clutter", Type = "ho_normal", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "kitchen_clutter", ItemC = 5, OnComplete = "CLUTTER_DONE", HintID = "HINT_CLUTTER" },
   -- The game's minigames, one row per location slot. They carry no Name on purpose: the
   -- searches' reader of this file keeps only rows with a Name and a Type, and the game's reader
   -- keeps only rows with a Data, so each reads its own rows and skips the other's.
   -- Location names a place of infos/map.lua, Slot 0..6 its slot, Type the mode (df, js, ho, nh,
   -- pc, rm, cf, rc), Data the level or room, UnlockLevel the story level the slot opens at, Gold
   -- and Silver the seconds for three and two stars, Var1 the mode's goal count.
   { Location = "Bakery", Slot = 0, Data = "df_bakery_1", Type = "df", UnlockLevel = 0, Gold = 90, Silver = 180, Bronze = 300, Var1 = 5 },
   { Location = "Bakery", Slot = 1, Data = "cf_bakery", Type = "cf", UnlockLevel = 1, Gold = 105, Silver = 210, Bronze = 330, Var1 = 3 },
   { Location = "Market", Slot = 0, Data = "market", Type = "nh", UnlockLevel = 2, Gold = 90, Silver = 180, Bronze = 300, Var1 = 6 },
   { Location = "Market", Slot = 1, Data = "market", Type = "pc", UnlockLevel = 3, Gold = 105, Silver = 210, Bronze = 330, Var1 = 4 },
   { Location = "Garden", Slot = 0, Data = "js_garden", Type = "js", UnlockLevel = 4, Gold = 90, Silver = 180, Bronze = 300, Var1 = 9 },
   { Location = "Garden", Slot = 1, Data = "cf_garden", Type = "rc", UnlockLevel = 5, Gold = 105, Silver = 210, Bronze = 330, Var1 = 3 },
   { Location = "Cove", Slot = 0, Data = "cf_cove", Type = "cf", UnlockLevel = 6, Gold = 90, Silver = 180, Bronze = 300, Var1 = 3 },
   { Location = "Cove", Slot = 1, Data = "cove", Type = "ho", BlackList = "set_cove", UnlockLevel = 7, Gold = 105, Silver = 210, Bronze = 330, Var1 = 4 },
   { Location = "Inn", Slot = 0, Data = "inn", Type = "pc", UnlockLevel = 8, Gold = 90, Silver = 180, Bronze = 300, Var1 = 4 },
   { Location = "Inn", Slot = 1, Data = "inn", Type = "rm", UnlockLevel = 9, Gold = 105, Silver = 210, Bronze = 330, Var1 = 3 },
   { Location = "Library", Slot = 0, Data = "cf_library", Type = "rc", UnlockLevel = 10, Gold = 90, Silver = 180, Bronze = 300, Var1 = 3 },
   { Location = "Library", Slot = 1, Data = "df_library_1", Type = "df", UnlockLevel = 11, Gold = 105, Silver = 210, Bronze = 330, Var1 = 5 },
   { Location = "Boatyard", Slot = 0, Data = "boatyard", Type = "ho", BlackList = "set_boatyard", UnlockLevel = 12, Gold = 90, Silver = 180, Bronze = 300, Var1 = 4 },
   { Location = "Boatyard", Slot = 1, Data = "boatyard", Type = "nh", UnlockLevel = 13, Gold = 105, Silver = 210, Bronze = 330, Var1 = 6 },
   { Location = "Orchard", Slot = 0, Data = "orchard", Type = "rm", UnlockLevel = 14, Gold = 90, Silver = 180, Bronze = 300, Var1 = 3 },
   { Location = "Orchard", Slot = 1, Data = "js_orchard", Type = "js", UnlockLevel = 15, Gold = 105, Silver = 210, Bronze = 330, Var1 = 9 },
   { Location = "Clocktower", Slot = 0, Data = "df_clocktower_1", Type = "df", UnlockLevel = 16, Gold = 90, Silver = 180, Bronze = 300, Var1 = 5 },
   { Location = "Clocktower", Slot = 1, Data = "cf_clocktower", Type = "cf", UnlockLevel = 17, Gold = 105, Silver = 210, Bronze = 330, Var1 = 3 },
   { Location = "Teahouse", Slot = 0, Data = "teahouse", Type = "nh", UnlockLevel = 18, Gold = 90, Silver = 180, Bronze = 300, Var1 = 6 },
   { Location = "Teahouse", Slot = 1, Data = "teahouse", Type = "pc", UnlockLevel = 19, Gold = 105, Silver = 210, Bronze = 330, Var1 = 4 },
   { Location = "Lighthouse", Slot = 0, Data = "js_lighthouse", Type = "js", UnlockLevel = 20, Gold = 90, Silver = 180, Bronze = 300, Var1 = 9 },
   { Location = "Lighthouse", Slot = 1, Data = "cf_lighthouse", Type = "rc", UnlockLevel = 21, Gold = 105, Silver = 210, Bronze = 330, Var1 = 3 },
   { Location = "Festival", Slot = 0, Data = "cf_festival", Type = "cf", UnlockLevel = 22, Gold = 90, Silver = 180, Bronze = 300, Var1 = 3 },
   { Location = "Festival", Slot = 1, Data = "festival", Type = "ho", BlackList = "set_festival", UnlockLevel = 23, Gold = 105, Silver = 210, Bronze = 330, Var1 = 4 },
   { Location = "Wharf", Slot = 0, Data = "wharf", Type = "pc", UnlockLevel = 24, Gold = 90, Silver = 180, Bronze = 300, Var1 = 4 },
   { Location = "Wharf", Slot = 1, Data = "wharf", Type = "rm", UnlockLevel = 25, Gold = 105, Silver = 210, Bronze = 330, Var1 = 3 },
   { Location = "Music hall", Slot = 0, Data = "cf_musichall", Type = "rc", UnlockLevel = 26, Gold = 90, Silver = 180, Bronze = 300, Var1 = 3 },
   { Location = "Music hall", Slot = 1, Data = "df_musichall_1", Type = "df", UnlockLevel = 27, Gold = 105, Silver = 210, Bronze = 330, Var1 = 5 },
   { Location = "Observatory", Slot = 0, Data = "observatory", Type = "ho", BlackList = "set_observatory", UnlockLevel = 28, Gold = 90, Silver = 180, Bronze = 300, Var1 = 4 },
   { Location = "Observatory", Slot = 1, Data = "observatory", Type = "nh", UnlockLevel = 29, Gold = 105, Silver = 210, Bronze = 330, Var1 = 6 },
}
