-- The searches that open inside rooms (Name and Type are required).
Minigames = {
   -- Mira's list over the kitchen: five of the clutter to find.
   { Name = "kitchen_clutter", Type = "ho_normal", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "kitchen_clutter", ItemC = 5, OnComplete = "CLUTTER_DONE", HintID = "HINT_CLUTTER" },
}
