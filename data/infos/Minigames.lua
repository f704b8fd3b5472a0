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
   -- harbour_cards: tri-peaks with Tobin on the harbour wall (infos/tripeaks.lua); the skip
   -- button counts as solved, a game stuck with an empty deck is lost and pays nothing.
   { Name = "harbour_cards", Type = "tripeaks", Room = "harbour_cards_table", UIType = "default", UIPanel = "cards_panel", CustomData = "harbour_cards", WinDelay = 1.5, OnComplete = "HARBOUR_CARDS_DONE", OnClose = "HARBOUR_CARDS_CLOSED" },
}
