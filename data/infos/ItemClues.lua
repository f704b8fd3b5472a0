-- The clue search's clues: for a room item (by its layer name) up to three clues, text keys of
-- the language files; Clue_4 is kept for a fourth line that no screen shows yet. Only items
-- with a row here become targets of a clue search.
ItemClues = {
   { Name = "item_apple", Clue_1 = "CLUE_ITEM_APPLE_1", Clue_2 = "CLUE_ITEM_APPLE_2", Clue_3 = "CLUE_ITEM_APPLE_3" },
   { Name = "item_pear", Clue_1 = "CLUE_ITEM_PEAR_1", Clue_2 = "CLUE_ITEM_PEAR_2", Clue_3 = "CLUE_ITEM_PEAR_3" },
   { Name = "item_lemon", Clue_1 = "CLUE_ITEM_LEMON_1", Clue_2 = "CLUE_ITEM_LEMON_2", Clue_3 = "CLUE_ITEM_LEMON_3" },
   { Name = "item_orange", Clue_1 = "CLUE_ITEM_ORANGE_1", Clue_2 = "CLUE_ITEM_ORANGE_2", Clue_3 = "CLUE_ITEM_ORANGE_3" },
   { Name = "item_cherries", Clue_1 = "CLUE_ITEM_CHERRIES_1", Clue_2 = "CLUE_ITEM_CHERRIES_2", Clue_3 = "CLUE_ITEM_CHERRIES_3" },
   { Name = "item_teapot", Clue_1 = "CLUE_ITEM_TEAPOT_1", Clue_2 = "CLUE_ITEM_TEAPOT_2", Clue_3 = "CLUE_ITEM_TEAPOT_3" },
   { Name = "item_vase", Clue_1 = "CLUE_ITEM_VASE_1", Clue_2 = "CLUE_ITEM_VASE_2", Clue_3 = "CLUE_ITEM_VASE_3" },
   { Name = "item_candle", Clue_1 = "CLUE_ITEM_CANDLE_1", Clue_2 = "CLUE_ITEM_CANDLE_2", Clue_3 = "CLUE_ITEM_CANDLE_3" },
   { Name = "item_teacup", Clue_1 = "CLUE_ITEM_TEACUP_1", Clue_2 = "CLUE_ITEM_TEACUP_2", Clue_3 = "CLUE_ITEM_TEACUP_3" },
   { Name = "item_bread", Clue_1 = "CLUE_ITEM_BREAD_1", Clue_2 = "CLUE_ITEM_BREAD_2", Clue_3 = "CLUE_ITEM_BREAD_3" },
   { Name = "item_cheese", Clue_1 = "CLUE_ITEM_CHEESE_1", Clue_2 = "CLUE_ITEM_CHEESE_2", Clue_3 = "CLUE_ITEM_CHEESE_3" },
   { Name = "item_pumpkin", Clue_1 = "CLUE_ITEM_PUMPKIN_1", Clue_2 = "CLUE_ITEM_PUMPKIN_2", Clue_3 = "CLUE_ITEM_PUMPKIN_3" },
   { Name = "item_carrot", Clue_1 = "CLUE_ITEM_CARROT_1", Clue_2 = "CLUE_ITEM_CARROT_2", Clue_3 = "CLUE_ITEM_CARROT_3" },
   { Name = "item_egg", Clue_1 = "CLUE_ITEM_EGG_1", Clue_2 = "CLUE_ITEM_EGG_2", Clue_3 = "CLUE_ITEM_EGG_3" },
   { Name = "item_basket", Clue_1 = "CLUE_ITEM_BASKET_1", Clue_2 = "CLUE_ITEM_BASKET_2", Clue_3 = "CLUE_ITEM_BASKET_3" },
   { Name = "item_key", Clue_1 = "CLUE_ITEM_KEY_1", Clue_2 = "CLUE_ITEM_KEY_2", Clue_3 = "CLUE_ITEM_KEY_3" },
   { Name = "item_umbrella", Clue_1 = "CLUE_ITEM_UMBRELLA_1", Clue_2 = "CLUE_ITEM_UMBRELLA_2", Clue_3 = "CLUE_ITEM_UMBRELLA_3" },
   { Name = "item_boot", Clue_1 = "CLUE_ITEM_BOOT_1", Clue_2 = "CLUE_ITEM_BOOT_2", Clue_3 = "CLUE_ITEM_BOOT_3" },
   { Name = "item_lantern", Clue_1 = "CLUE_ITEM_LANTERN_1", Clue_2 = "CLUE_ITEM_LANTERN_2", Clue_3 = "CLUE_ITEM_LANTERN_3" },
   { Name = "item_hat", Clue_1 = "CLUE_ITEM_HAT_1", Clue_2 = "CLUE_ITEM_HAT_2", Clue_3 = "CLUE_ITEM_HAT_3" },
}
