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
   -- flag_colours: each flag's colour, and the pots of paint.
   { Name = "flag_colours", Item = "flag_top_", CustomData = "red" },
   { Name = "flag_colours", Item = "flag_mid_", CustomData = "blue" },
   { Name = "flag_colours", Item = "flag_low_", CustomData = "yellow" },
   { Name = "flag_colours", Item = "pot_", CustomData = "source[red]" },
   { Name = "flag_colours", Item = "pot_", CustomData = "source[blue]" },
   { Name = "flag_colours", Item = "pot_", CustomData = "source[yellow]" },
   -- knot_board: the two knots of the keeper's book always make the answer.
   { Name = "knot_board", Item = "knot_bowline" },
   { Name = "knot_board", Item = "knot_reef", IsStatic = true },
   { Name = "knot_board", Item = "knot_hitch" },
   { Name = "knot_board", Item = "knot_eight", IsStatic = true },
   { Name = "knot_board", Item = "knot_sheet" },
   { Name = "knot_board", Item = "knot_turn" },
   -- signal_lamps: the order numbers give the signal's order.
   { Name = "signal_lamps", Item = "lamp_coral", CustomData = "3" },
   { Name = "signal_lamps", Item = "lamp_honey", CustomData = "1" },
   { Name = "signal_lamps", Item = "lamp_teal", CustomData = "4" },
   { Name = "signal_lamps", Item = "lamp_rose", CustomData = "2" },
}
