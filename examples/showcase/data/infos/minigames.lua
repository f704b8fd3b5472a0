-- The puzzles that open inside rooms (Name and Type are required).
Minigames = {
   -- chart_shelf: the keeper's sea chart cut into six pieces; exchanging two at a time puts it together
   -- (the two plain land tiles are one group: either fits either place).
   { Name = "chart_shelf", Type = "groupswap", Room = "chart_shelf", Layout = "chart_shelf", UIType = "default", UIPanel = "lock_chart_panel", ItemList = "chart_pieces", StartAnim = "zoomfadein", CloseAnim = "zoomfadeout", ShadowFX = "shadow", RewardItem = "lens", OnComplete = "CHART_SHELF_DONE", CompletedMessage = "SHELF_SOLVED", HintID = "HINT_SHELF", WinDelay = 1.5 },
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
   -- The chapter: Mira's list over the kitchen; found, it gives the shaft of the broken cellar key.
   { Name = "keeper_clutter", Type = "ho_normal", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "keeper_clutter", ItemC = 5, RewardItem = "key_shaft", OnComplete = "CLUTTER_DONE", HintID = "HINT_CLUTTER" },
   -- window_slide: the lamp room's painted window, slid back together tile by tile
   { Name = "window_slide", Type = "pictureslide", Room = "window_slide", UIType = "default", UIPanel = "minigame", ItemList = "window_slide", StartAnim = "zoom", CloseAnim = "zoom", WinDelay = 1.5, OnComplete = "WINDOW_SLIDE_DONE" },
   -- net_rows: slide the net's rows until a float's parts line up and it is taken off; an empty net wins
   { Name = "net_rows", Type = "vertmatchslide", Room = "net_rows", UIType = "default", UIPanel = "minigame", ItemList = "net_rows", StartAnim = "zoom", CloseAnim = "zoom", WinDelay = 1.0, OnComplete = "NET_ROWS_DONE" },
   -- lamp_lock: the brass dials of the lamp-room door.
   { Name = "lamp_lock", Type = "combi_rot", Room = "lamp_lock", UIType = "default", UIPanel = "lock_chart_panel", ItemList = "lamp_dials", StartAnim = "zoomfadein", CloseAnim = "zoomfadeout", ShadowFX = "shadow", WinDelay = 1, OnComplete = "LAMP_LOCK_DONE" },
   -- A developer's lock on the same dials: three half-turn dials one click off each, three
   -- rounds, the compass once at the end; the MARK_ lists leave a line in the log.
   { Name = "combi_check", Type = "combi_rot", Room = "lamp_lock", UIType = "default", UIPanel = "lock_chart_panel", ItemList = "combi_check", Rounds = 3, WinDelay = 0, RewardItem = "compass", OnComplete = "MARK_COMBI_CHECK_DONE", OnClose = "MARK_COMBI_CHECK_CLOSED" },
   -- torn_map: the torn harbour map pieced together on the keeper's desk.
   { Name = "torn_map", Type = "jigsaw", Room = "torn_map_desk", Layout = "torn_map", UIType = "default", UIPanel = "jigsaw_pairs_panel", ItemList = "torn_map_pieces", WinDelay = 1.0, OnComplete = "TORN_MAP_DONE" },
   -- harbour_cards: tri-peaks with Tobin on the harbour wall (infos/tripeaks.lua); the skip
   -- button counts as solved, a game stuck with an empty deck is lost and pays nothing.
   { Name = "harbour_cards", Type = "tripeaks", Room = "harbour_cards_table", UIType = "default", UIPanel = "cards_panel", CustomData = "harbour_cards", WinDelay = 1.5, OnComplete = "HARBOUR_CARDS_DONE", OnClose = "HARBOUR_CARDS_CLOSED" },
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
