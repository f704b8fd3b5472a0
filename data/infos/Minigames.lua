-- The puzzles that open inside rooms (Name and Type are required).
Minigames = {
   { Name = "chart_shelf", Type = "swap", Room = "keeper_study", Layout = "chart_shelf", UIType = "default", UIPanel = "minigame", ItemList = "shelf_charts", ItemC = 4, Rounds = 1, Param1 = "Multigroup", Value1 = 0, StartAnim = "zoom", CloseAnim = "zoom", RewardItem = "lens", OnComplete = "SHELF_DONE", CompletedMessage = "SHELF_SOLVED", HintID = "HINT_SHELF", WinDelay = 1.5 },
   -- The lamp's lenses and the beach finds in pairs: match the three pairs, then pick the odd one;
   -- the matched pictures fly to the tray.
   { Name = "lens_polish", Type = "col_allpair", Room = "lens_polish_cloth", Layout = "lens_polish", UIType = "default", UIPanel = "jigsaw_pairs_panel", ItemList = "lens_polish_finds", ItemC = 3, Rounds = 1, Param1 = "EnableAnimation", Value1 = 1, OnComplete = "LENS_POLISH_DONE" },
   -- A search in the kitchen: the list shows what is left to find; the win gives the compass and
   -- opens a close look at the sea chest. The MARK_ lists leave a line in the log.
   { Name = "kitchen_search", Type = "ho_normal", Room = "", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "kitchen_hunt", ItemC = 3, RewardItem = "compass", NextGame = "chest_closeup", OnComplete = "MARK_SEARCH_DONE", OnClose = "MARK_SEARCH_CLOSED" },
   -- Two of the kitchen's tools, listed as one line that counts down.
   { Name = "kitchen_tools", Type = "ho_normal", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "kitchen_tools", ItemC = 2, OnComplete = "MARK_TOOLS_DONE" },
   -- The sea chest up close, in a room of its own over the kitchen.
   { Name = "chest_closeup", Type = "closeup", Room = "chest_view", UIType = "default", UIPanel = "closeup_panel", StartAnim = "zoomfadein", CloseAnim = "zoomfadeout", ShadowFX = "shadow", OnClose = "MARK_CLOSEUP_CLOSED" },
   -- Searches for a parent search's items in another room, and for counts of group items.
   { Name = "study_slave", Type = "ho_slave", Room = "keeper_study", UIType = "ui_ho", UIPanel = "ho_panel" },
   { Name = "kitchen_groups", Type = "ho_extgroups", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "kitchen_groups", ItemC = 2, OnComplete = "MARK_GROUPS_DONE" },
   -- torn_map: the torn harbour map pieced together on the keeper's desk.
   { Name = "torn_map", Type = "jigsaw", Room = "torn_map_desk", Layout = "torn_map", UIType = "default", UIPanel = "jigsaw_pairs_panel", ItemList = "torn_map_pieces", WinDelay = 1.0, OnComplete = "TORN_MAP_DONE" },
}
