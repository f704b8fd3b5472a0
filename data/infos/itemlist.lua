-- The lists of things to find: any of the kitchen's clutter.
ItemList = {
   { Name = "kitchen_clutter", Item = "bottle" },
   { Name = "kitchen_clutter", Item = "jar" },
   { Name = "kitchen_clutter", Item = "candle" },
   { Name = "kitchen_clutter", Item = "mug" },
   { Name = "kitchen_clutter", Item = "books" },
   { Name = "kitchen_clutter", Item = "bell" },
   { Name = "kitchen_clutter", Item = "lemon" },
   { Name = "kitchen_clutter", Item = "spool" },
   { Name = "kitchen_clutter", Item = "honey_pot" },
   { Name = "kitchen_clutter", Item = "teacup" },
   { Name = "kitchen_clutter", Item = "glasses" },
   { Name = "kitchen_clutter", Item = "clock" },
   { Name = "kitchen_clutter", Item = "hat" },
   { Name = "kitchen_clutter", Item = "fish" },
   { Name = "kitchen_clutter", Item = "horseshoe" },
   { Name = "kitchen_clutter", Item = "apple" },
   { Name = "kitchen_clutter", Item = "pipe" },
   { Name = "kitchen_clutter", Item = "bread" },
   { Name = "kitchen_clutter", Item = "ring" },
   { Name = "kitchen_clutter", Item = "boot" },
   { Name = "kitchen_clutter", Item = "feather" },
   { Name = "kitchen_clutter", Item = "wool" },
   { Name = "kitchen_clutter", Item = "button" },
   { Name = "kitchen_clutter", Item = "spoon" },
   { Name = "kitchen_clutter", Item = "coin" },
   { Name = "kitchen_clutter", Item = "anchor" },
   { Name = "kitchen_clutter", Item = "rope" },
   { Name = "kitchen_clutter", Item = "bucket" },
   { Name = "kitchen_clutter", Item = "hook" },
}
-- The sets a friend collects in the "ho" mode (a minigame row's BlackList names one): any room
-- item whose name a row of the set names counts.
for set, things in pairs({
   set_cove = { "oyster", "shell", "starfish", "crab", "fish", "message_bottle", "buoy", "anchor" },
   set_boatyard = { "hammer", "saw", "pliers", "chisel", "wrench", "screwdriver", "paintbrush",
      "ruler", "axe", "oil_can", "paint_pot" },
   set_festival = { "drum", "trumpet", "tambourine", "maracas", "bell", "flute" },
   set_observatory = { "globe", "hourglass", "abacus", "pocket_watch", "magnifier", "compass",
      "telescope", "glasses" },
}) do
   for _, thing in ipairs(things) do
      ItemList[#ItemList + 1] = { Name = set, Item = "item_" .. thing }
   end
end
