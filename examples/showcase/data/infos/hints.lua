-- Hint texts: the text of the highest keyword that holds, else DefaultDesc.
Hints = {
   { Name = "HINT_OIL_CAN", DefaultDesc = "HINT_OIL_CAN_TXT" },
   { Name = "HINT_MATCHES", DefaultDesc = "HINT_MATCHES_TXT" },
   { Name = "HINT_BRASS_KEY", DefaultDesc = "HINT_BRASS_KEY_TXT" },
   { Name = "HINT_SHELF", DefaultDesc = "HINT_SHELF_TXT" },
   { Name = "HINT_GREAT_LAMP", DefaultDesc = "HINT_LAMP_TXT", Keyword1 = "wick_fitted", Desc1 = "HINT_LAMP_OIL_TXT", Keyword2 = "lamp_filled", Desc2 = "HINT_LAMP_LIGHT_TXT" },
   { Name = "HINT_STARFISH", DefaultDesc = "HINT_STARFISH_TXT" },
   { Name = "HINT_CLUTTER", DefaultDesc = "HINT_CLUTTER_TXT" },
}
