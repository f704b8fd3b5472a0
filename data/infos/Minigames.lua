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
   -- flag_colours: paint the signal flags in their colours (a pot on the pointer, a click on a
   -- flag paints it; a right flag keeps its paint).
   { Name = "flag_colours", Type = "colordrop", Room = "flag_colours", UIType = "default", UIPanel = "signal_panel", ItemList = "flag_colours", WinDelay = 1, Param1 = "ColorOnly", Value1 = 1, Param2 = "LockCorrect", Value2 = 1, OnComplete = "FLAG_COLOURS_DONE" },
   -- The same flags with the pot shown as the pointer's own cursor ("cursor_<colour>").
   { Name = "flag_colours_cursor", Type = "colordrop", Room = "flag_colours", UIType = "default", UIPanel = "signal_panel", ItemList = "flag_colours", WinDelay = 1, Param1 = "ColorOnly", Value1 = 1, Param2 = "LockCorrect", Value2 = 1, Param3 = "UseCursor", Value3 = 1, OnComplete = "FLAG_COLOURS_DONE" },
   -- knot_board: pick the knots the keeper's book shows.
   { Name = "knot_board", Type = "selection", Room = "knot_board", UIType = "default", UIPanel = "signal_panel", ItemList = "knot_board", ItemC = 2, Param1 = "DisableMessage", Value1 = 1, OnComplete = "KNOT_BOARD_DONE" },
   -- signal_lamps: repeat the lamp signal, three lamps and then all four.
   { Name = "signal_lamps", Type = "simonsays", Room = "signal_lamps", UIType = "ui_simonsays", UIPanel = "signal_panel", ItemList = "signal_lamps", ItemC = 3, Rounds = 2, Param1 = "RoundScaling", Value1 = 1, OnComplete = "SIGNAL_LAMPS_DONE" },
}
