-- What lies about the harbour kitchen. Description is the text key shown when the pointer rests
-- on the item; items start hidden and inactive unless IsVisible / IsActive say otherwise.
Items = {
   { Name = "mira_note", Description = "ITEM_MIRA_NOTE", IsVisible = true, IsActive = true, OnUse = "START_MINIGAME[kitchen_clutter]", Cursor = "hand" },
   { Name = "table", Description = "ITEM_TABLE", IsVisible = true, IsActive = true, OnUse = "START_MINIGAME[kitchen_clutter]" },
   -- The clutter the list asks for.
   { Name = "bottle", Description = "HO_BOTTLE", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "jar", Description = "HO_JAR", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "candle", Description = "HO_CANDLE", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "mug", Description = "HO_MUG", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "books", Description = "HO_BOOKS", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "bell", Description = "HO_BELL", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "lemon", Description = "HO_LEMON", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "spool", Description = "HO_SPOOL", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "honey_pot", Description = "HO_HONEY_POT", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "teacup", Description = "HO_TEACUP", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "glasses", Description = "HO_GLASSES", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "clock", Description = "HO_CLOCK", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "hat", Description = "HO_HAT", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "fish", Description = "HO_FISH", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "horseshoe", Description = "HO_HORSESHOE", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "apple", Description = "HO_APPLE", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "pipe", Description = "HO_PIPE", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "bread", Description = "HO_BREAD", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "ring", Description = "HO_RING", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "boot", Description = "HO_BOOT", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "feather", Description = "HO_FEATHER", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "wool", Description = "HO_WOOL", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "button", Description = "HO_BUTTON", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "spoon", Description = "HO_SPOON", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "coin", Description = "HO_COIN", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "anchor", Description = "HO_ANCHOR", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "rope", Description = "HO_ROPE", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "bucket", Description = "HO_BUCKET", IsVisible = true, IsActive = true, Group = "clutter" },
   { Name = "hook", Description = "HO_HOOK", IsVisible = true, IsActive = true, Group = "clutter" },
}
-- >>> the campaign's rows: written by tools/placeart (placeart data)
Items[#Items + 1] = { Name = "pickup_money_1", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "pickup_money_2", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "pickup_money_3", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "pickup_money_4", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
-- <<< the campaign's rows
