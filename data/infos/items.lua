-- What lies about the keeper's house. Description is the text key shown when the pointer rests
-- on the item; items start hidden and inactive unless IsVisible / IsActive say otherwise.
-- Group and MetaData list the item's groups (split at space, comma, full stop and "|").
Items = {
   -- kitchen
   { Name = "oil_can", Description = "ITEM_OIL_CAN", IsInventory = true, IsVisible = true, IsActive = true, MaxQuantity = 1, ReuseQuantity = 2, Group = "tools", FlyInFX = "fly_to_bag", HintID = "HINT_OIL_CAN", ShowHint = true },
   { Name = "matches", Description = "ITEM_MATCHES", IsInventory = true, IsVisible = true, IsActive = true, MaxQuantity = 3, Group = "tools|small", HintID = "HINT_MATCHES", ShowHint = true },
   { Name = "kettle", Description = "ITEM_KETTLE", IsVisible = true, IsActive = true, OnUse = "KETTLE_WHISTLE", CombinationClickThru = true },
   { Name = "cupboard", Description = "ITEM_CUPBOARD", IsVisible = true, IsActive = true, OnUse = "KITCHEN_SEARCH", CombineFailed = "COMBINE_CUPBOARD", Cursor = "hand" },
   { Name = "pantry_key", Description = "ITEM_PANTRY_KEY", IsInventory = true, IsVisible = true, IsActive = true, Group = "keys" },
   { Name = "sea_chest", Description = "ITEM_SEA_CHEST", IsVisible = true, IsActive = true, CombineFailed = "COMBINE_CHEST_LOCKED" },
   { Name = "compass", Description = "ITEM_COMPASS", IsInventory = true },
   { Name = "shell", Description = "ITEM_SHELL", IsVisible = true, IsActive = true, Group = "shells", MetaData = "small", Difficulty = 1 },
   { Name = "table", Description = "ITEM_TABLE", IsVisible = true, IsActive = true, OnUse = "TOOLS_SEARCH" },
   -- study
   { Name = "logbook", Description = "ITEM_LOGBOOK", IsVisible = true, IsActive = true, OnUse = "READ_LOGBOOK", HintFX = "hint_glow" },
   { Name = "brass_key", Description = "ITEM_BRASS_KEY", IsInventory = true, IsSparkling = true, SparkleFX = "key_sparkle", Group = "keys.small", HintID = "HINT_BRASS_KEY", ShowHint = true, Difficulty = 2 },
   { Name = "sea_chart", Description = "ITEM_SEA_CHART", IsVisible = true, IsActive = true, OnUse = "SHELF_PUZZLE" },
   { Name = "kitchen_door", Description = "ITEM_KITCHEN_DOOR", IsVisible = true, IsActive = true, OnUse = "GO_KITCHEN" },
   -- cellar
   { Name = "cellar_door", Description = "ITEM_CELLAR_DOOR", IsVisible = true, IsActive = true, CombineFailed = "COMBINE_DOOR_LOCKED" },
   { Name = "wick", Description = "ITEM_WICK", IsInventory = true, IsVisible = true, IsActive = true, Group = "lamp_parts" },
   { Name = "crab", Description = "ITEM_CRAB", IsVisible = true, IsActive = true, OnUse = "TALK_CRAB" },
   { Name = "hermit_crab", Description = "ITEM_HERMIT_CRAB", IsVisible = true, IsActive = true, OnUse = "HIDE_ITEM[2]" },
   -- lamp room
   { Name = "great_lamp", Description = "ITEM_GREAT_LAMP", IsVisible = true, IsActive = true, IsGlowing = false, OnUse = "LAMP_DARK" },
   { Name = "lens", Description = "ITEM_LENS", IsInventory = true, IsVisible = true, IsActive = true, Group = "lamp_parts", MaxQuantity = 4 },
   -- shore
   { Name = "starfish", Description = "ITEM_STARFISH", IsInventory = true, IsVisible = true, IsActive = true, Group = "shells", HintID = "HINT_STARFISH", ShowHint = true, HintFX = "hint_glow", IsSparkling = true, SparkleFX = "starfish_sparkle" },
}
