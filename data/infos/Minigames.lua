-- The puzzles that open inside rooms (Name and Type are required).
Minigames = {
   { Name = "chart_shelf", Type = "swap", Room = "keeper_study", Layout = "chart_shelf", UIType = "default", UIPanel = "minigame", ItemList = "shelf_charts", ItemC = 4, Rounds = 1, Param1 = "Multigroup", Value1 = 0, StartAnim = "zoom", CloseAnim = "zoom", RewardItem = "lens", OnComplete = "SHELF_DONE", CompletedMessage = "SHELF_SOLVED", HintID = "HINT_SHELF", WinDelay = 1.5 },
   { Name = "lens_polish", Type = "pairs", Room = "lamp_room", Layout = "lamp_lenses", ItemList = "lamp_lenses", ItemC = 6, Rounds = 2 },
}
