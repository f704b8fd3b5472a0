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
-- The player's shop: the cash register rings when clicked (the shop's REMOVE_ITEM).
Items[#Items + 1] = { Name = "rm000_register_001", Description = "DESC_RM000_REGISTER_001", IsVisible = true, IsActive = true, OnUse = "REMOVE_ITEM", Cursor = "hand" }
-- >>> the campaign's rows: written by tools/placeart (placeart data)
Items[#Items + 1] = { Name = "item_bread", Description = "item_bread", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_jar", Description = "item_jar", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_honey_pot", Description = "item_honey_pot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_bottle", Description = "item_bottle", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pretzel", Description = "item_pretzel", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_croissant", Description = "item_croissant", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_cherries", Description = "item_cherries", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_egg", Description = "item_egg", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pie", Description = "item_pie", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_lemon", Description = "item_lemon", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_jug", Description = "item_jug", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_cake", Description = "item_cake", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_teapot", Description = "item_teapot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_mug", Description = "item_mug", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_cupcake", Description = "item_cupcake", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_tea_kettle", Description = "item_tea_kettle", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_strawberry", Description = "item_strawberry", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_teacup", Description = "item_teacup", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_baguette", Description = "item_baguette", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_donut", Description = "item_donut", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_rolling_pin", Description = "item_rolling_pin", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_whisk", Description = "item_whisk", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_cheese", Description = "item_cheese", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_plate", Description = "item_plate", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_apple", Description = "item_apple", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_wall_clock", Description = "item_wall_clock", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_broom", Description = "item_broom", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_basket", Description = "item_basket", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_spoon", Description = "item_spoon", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_candle", Description = "item_candle", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_banana", Description = "item_banana", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_hat", Description = "item_hat", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_key", Description = "item_key", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "pickup_money_1", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "pickup_money_2", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "pickup_money_3", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "pickup_money_4", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_MONEY" }
Items[#Items + 1] = { Name = "item_pear", Description = "item_pear", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_orange", Description = "item_orange", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_vase", Description = "item_vase", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pumpkin", Description = "item_pumpkin", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_seashell", Description = "item_seashell", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_carrot", Description = "item_carrot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_watermelon", Description = "item_watermelon", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_mushroom", Description = "item_mushroom", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_scarf", Description = "item_scarf", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_lantern", Description = "item_lantern", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_umbrella", Description = "item_umbrella", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_grapes", Description = "item_grapes", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_fish", Description = "item_fish", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_tulip", Description = "item_tulip", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_boot", Description = "item_boot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_flower_pot", Description = "item_flower_pot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_cactus", Description = "item_cactus", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_snail", Description = "item_snail", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_watering_can", Description = "item_watering_can", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_trowel", Description = "item_trowel", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pinecone", Description = "item_pinecone", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_shears", Description = "item_shears", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_birdhouse", Description = "item_birdhouse", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_bird", Description = "item_bird", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_butterfly", Description = "item_butterfly", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_sunflower", Description = "item_sunflower", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_rose", Description = "item_rose", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_ladybird", Description = "item_ladybird", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_leaf", Description = "item_leaf", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_acorn", Description = "item_acorn", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_bucket", Description = "item_bucket", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_glove", Description = "item_glove", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_spyglass", Description = "item_spyglass", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_ship_compass", Description = "item_ship_compass", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_goblet", Description = "item_goblet", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_padlock", Description = "item_padlock", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_crown", Description = "item_crown", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_gem", Description = "item_gem", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_necklace", Description = "item_necklace", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_medal", Description = "item_medal", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_anchor", Description = "item_anchor", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_rope", Description = "item_rope", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_treasure_map", Description = "item_treasure_map", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_ring", Description = "item_ring", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pocket_watch", Description = "item_pocket_watch", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_oyster", Description = "item_oyster", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_sea_star", Description = "item_sea_star", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_beach_crab", Description = "item_beach_crab", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_message_bottle", Description = "item_message_bottle", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_buoy", Description = "item_buoy", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_dice", Description = "item_dice", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_signal_flag", Description = "item_signal_flag", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_oar", Description = "item_oar", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_ship_wheel", Description = "item_ship_wheel", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_violin", Description = "item_violin", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_book", Description = "item_book", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_horseshoe", Description = "item_horseshoe", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_hourglass", Description = "item_hourglass", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_globe", Description = "item_globe", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_inkpot", Description = "item_inkpot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_scroll", Description = "item_scroll", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_book_stack", Description = "item_book_stack", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_telescope", Description = "item_telescope", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_abacus", Description = "item_abacus", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_quill", Description = "item_quill", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_magnifier", Description = "item_magnifier", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_oil_lamp", Description = "item_oil_lamp", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_letter", Description = "item_letter", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_glasses", Description = "item_glasses", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pencil", Description = "item_pencil", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_ruler", Description = "item_ruler", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_oiler", Description = "item_oiler", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_paint_pot", Description = "item_paint_pot", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_gear", Description = "item_gear", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_magnet", Description = "item_magnet", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_hammer", Description = "item_hammer", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_saw", Description = "item_saw", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pliers", Description = "item_pliers", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_chisel", Description = "item_chisel", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_toy_boat", Description = "item_toy_boat", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_wrench", Description = "item_wrench", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_screwdriver", Description = "item_screwdriver", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_lifebuoy", Description = "item_lifebuoy", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_axe", Description = "item_axe", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_metronome", Description = "item_metronome", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_bell", Description = "item_bell", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_scissors", Description = "item_scissors", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_feather", Description = "item_feather", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_paper_lantern", Description = "item_paper_lantern", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_fan", Description = "item_fan", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_bowtie", Description = "item_bowtie", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_paintbrush", Description = "item_paintbrush", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_mask", Description = "item_mask", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_teddy", Description = "item_teddy", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_duck", Description = "item_duck", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_kite", Description = "item_kite", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_balloon", Description = "item_balloon", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_pinwheel", Description = "item_pinwheel", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_drum", Description = "item_drum", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_trumpet", Description = "item_trumpet", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_tambourine", Description = "item_tambourine", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_maracas", Description = "item_maracas", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_flute", Description = "item_flute", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_yoyo", Description = "item_yoyo", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_spinning_top", Description = "item_spinning_top", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_ball", Description = "item_ball", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_lute", Description = "item_lute", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_music_sheet", Description = "item_music_sheet", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_lyre", Description = "item_lyre", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
Items[#Items + 1] = { Name = "item_triangle", Description = "item_triangle", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "CAMPAIGN_FIND" }
-- <<< the campaign's rows
