-- The puzzles that open inside rooms (Name and Type are required).
Minigames = {
   { Name = "chart_shelf", Type = "swap", Room = "keeper_study", Layout = "chart_shelf", UIType = "default", UIPanel = "minigame", ItemList = "shelf_charts", ItemC = 4, Rounds = 1, Param1 = "Multigroup", Value1 = 0, StartAnim = "zoom", CloseAnim = "zoom", RewardItem = "lens", OnComplete = "SHELF_DONE", CompletedMessage = "SHELF_SOLVED", HintID = "HINT_SHELF", WinDelay = 1.5 },
   { Name = "lens_polish", Type = "pairs", Room = "lamp_room", Layout = "lamp_lenses", ItemList = "lamp_lenses", ItemC = 6, Rounds = 2 },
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
   -- window_slide: the lamp room's painted window, slid back together tile by tile
   { Name = "window_slide", Type = "pictureslide", Room = "window_slide", UIType = "default", UIPanel = "minigame", ItemList = "window_slide", StartAnim = "zoom", CloseAnim = "zoom", WinDelay = 1.5, OnComplete = "WINDOW_SLIDE_DONE" },
   -- net_rows: slide the net's rows until a float's parts line up and it is taken off; an empty net wins
   { Name = "net_rows", Type = "vertmatchslide", Room = "net_rows", UIType = "default", UIPanel = "minigame", ItemList = "net_rows", StartAnim = "zoom", CloseAnim = "zoom", WinDelay = 1.0, OnComplete = "NET_ROWS_DONE" },
}
