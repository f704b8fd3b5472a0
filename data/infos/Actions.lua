-- Named action lists: every row is one command; rows of one Name run together.
Actions = {
   { Name = "ENTER_KITCHEN", Action = "PLAY_SOUND", Var1 = "sounds/sfx/whoosh.wav" },
   { Name = "ENTER_STUDY", Action = "PLAY_SOUND", Var1 = "sounds/sfx/click_a.wav" },
   { Name = "ENTER_CELLAR", Action = "PLAY_SOUND", Var1 = "sounds/sfx/click_b.wav" },
   { Name = "ENTER_LAMP_ROOM", Action = "PLAY_SOUND", Var1 = "sounds/sfx/wind.ogg" },
   { Name = "KETTLE_WHISTLE", Action = "PLAY_SOUND", Var1 = "sounds/sfx/beep.wav" },
   { Name = "READ_LOGBOOK", Action = "SHOW_ITEM", ItemID = "brass_key" },
   { Name = "READ_LOGBOOK", Action = "SET_ACTIVE", ItemID = "brass_key", Var1 = "1" },
   { Name = "SHELF_PUZZLE", Action = "START_MINIGAME", Var1 = "chart_shelf" },
   { Name = "OPEN_CELLAR", Action = "HIDE_ITEM", ItemID = "cellar_door" },
   { Name = "FIT_WICK", Action = "SET_KEYWORD", Var1 = "wick_fitted" },
   { Name = "FILL_LAMP", Action = "SET_KEYWORD", Var1 = "lamp_filled" },
   { Name = "LIGHT_LAMP", Action = "SET_KEYWORD", Var1 = "lamp_lit" },
   { Name = "LIGHT_LAMP", Action = "SET_GLOW", ItemID = "great_lamp", Var1 = "1" },
   { Name = "LAMP_DARK", Action = "SHOW_HINT", Var1 = "HINT_GREAT_LAMP" },
   { Name = "SHELF_DONE", Action = "SHOW_ITEM", ItemID = "lens" },
   -- the cellar is dark: the keeper's lantern lights what lies at the pointer
   { Name = "ENTER_CELLAR", Action = "ADD_ROOMFX", Var1 = "lighting" },
   { Name = "ENTER_SHORE", Action = "PLAY_SOUND", Var1 = "sounds/sfx/wind.ogg" },
   { Name = "STARFISH_GLINT", Action = "CREATE_EFFECT", ItemID = "starfish", Var1 = "starfish_sparkle", Var2 = "starfish" },
}
