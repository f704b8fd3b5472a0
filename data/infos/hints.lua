-- Hint texts: the text of the highest keyword that holds, else DefaultDesc.
Hints = {
   { Name = "HINT_CLUTTER", DefaultDesc = "HINT_CLUTTER_TXT" },
}
