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

-- The places' rooms (rooms/<place>/<place>.lua): every layer named item_<thing> is a thing the
-- room modes find (its text key THING_<THING>), pickup_money_<n> a pile of coins. A pick-up
-- runs the list its OnPickup names (infos/Actions.lua), which the mode being played answers; a
-- hint pick-up would be pickup_hint_<n> with OnPickup = "HINT" (the room modes take them away).
for _, thing in ipairs({
   "abacus", "acorn", "anchor", "apple", "axe", "baguette", "ball", "balloon", "banana",
   "basket", "bell", "bird", "birdhouse", "book", "book_stack", "boot", "bottle", "bowtie",
   "bread", "broom", "bucket", "buoy", "butterfly", "cactus", "cake", "candle", "carrot",
   "cheese", "cherries", "chisel", "compass", "crab", "croissant", "crown", "cupcake", "dice",
   "donut", "drum", "duck", "egg", "fan", "feather", "fish", "flower_pot", "flute", "gear",
   "gem", "glasses", "globe", "glove", "goblet", "grapes", "hammer", "hat", "honey_pot",
   "horseshoe", "hourglass", "inkpot", "jar", "jug", "kettle", "key", "kite", "ladybird",
   "lantern", "leaf", "lemon", "letter", "lifebuoy", "lute", "lyre", "magnet", "magnifier",
   "maracas", "mask", "medal", "message_bottle", "metronome", "mug", "mushroom", "music_sheet",
   "necklace", "oar", "oil_can", "oil_lamp", "orange", "oyster", "padlock", "paint_pot",
   "paintbrush", "paper_lantern", "pear", "pencil", "pie", "pinecone", "pinwheel", "plate",
   "pliers", "pocket_watch", "pretzel", "pumpkin", "quill", "ring", "rolling_pin", "rope",
   "rose", "ruler", "saw", "scarf", "scissors", "screwdriver", "scroll", "shears", "shell",
   "ship_wheel", "signal_flag", "snail", "spinning_top", "spoon", "spyglass", "starfish",
   "strawberry", "sunflower", "tambourine", "teacup", "teapot", "teddy", "telescope",
   "toy_boat", "treasure_map", "triangle", "trowel", "trumpet", "tulip", "umbrella", "vase",
   "violin", "wall_clock", "watering_can", "watermelon", "whisk", "wrench", "yoyo",
}) do
   Items[#Items + 1] = { Name = "item_" .. thing, Description = "THING_" .. string.upper(thing),
      IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "FIND" }
end
for n = 1, 4 do
   Items[#Items + 1] = { Name = "pickup_money_" .. n, IsVisible = true, IsActive = true,
      IsInventory = true, OnPickup = "MONEY" }
end
