-- The rooms' action lists: each row is one action of the list Name, run in order.
Actions = {
   { Name = "ENTER_KITCHEN", Action = "TRIGGER_SOUND", Var1 = "whoosh" },
   { Name = "ENTER_KITCHEN", Action = "SET_TOOLTIP", Var1 = "MSG_FIRST_ROOM", Var2 = "6", Var3 = "0" },
   { Name = "CLUTTER_DONE", Action = "SET_TOOLTIP", Var1 = "MSG_FIRST_ROOM_DONE", Var2 = "6", Var3 = "0" },
}
-- >>> the campaign's rows: written by tools/placeart (placeart data)
Actions[#Actions + 1] = { Name = "CAMPAIGN_FIND", Action = "REMOVE_ITEM" }
Actions[#Actions + 1] = { Name = "CAMPAIGN_MONEY", Action = "ADD_MONEY" }
Actions[#Actions + 1] = { Name = "CAMPAIGN_HINT", Action = "ADD_HINT" }
-- <<< the campaign's rows
