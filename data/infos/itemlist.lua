-- Lists of items for the puzzles: FromIdx..ToIdx make numbered items (lens001, lens002, ...).
ItemList = {
   { Name = "shelf_charts", Item = "chart", FromIdx = 1, ToIdx = 4 },
   { Name = "lamp_lenses", Item = "lens", FromIdx = 1, ToIdx = 3, VariationC = 0 },
   { Name = "lamp_lenses", Item = "lamp_parts", IsGroup = true, GroupC = 2 },
   { Name = "kitchen_search", Item = "shell", VariationC = 3 },
   { Name = "kitchen_search", Item = "matches" },
   { Name = "kitchen_hunt", Item = "shell", IsStatic = true },
   { Name = "kitchen_hunt", Item = "matches", IsStatic = true },
   { Name = "kitchen_hunt", Item = "oil_can", IsStatic = true },
   { Name = "kitchen_tools", Item = "tools", IsGroup = true },
   { Name = "kitchen_groups", Item = "tools", IsGroup = true, GroupC = 1 },
   { Name = "kitchen_groups", Item = "shells", IsGroup = true, GroupC = 1 },
   -- torn_map: the six pieces of the harbour map (map_001 .. map_006).
   { Name = "torn_map_pieces", Item = "map_", FromIdx = 1, ToIdx = 6 },
   -- lens_polish: the pictures dealt in pairs.
   { Name = "lens_polish_finds", Item = "lens_round" },
   { Name = "lens_polish_finds", Item = "lens_prism" },
   { Name = "lens_polish_finds", Item = "shell_cockle" },
   { Name = "lens_polish_finds", Item = "shell_spiral" },
   { Name = "lens_polish_finds", Item = "starfish_red" },
   { Name = "lens_polish_finds", Item = "sea_glass" },
}
