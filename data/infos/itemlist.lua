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
   -- window_slide: the fifteen tiles of the painted window
   { Name = "window_slide", Item = "tile_0_0" }, { Name = "window_slide", Item = "tile_1_0" }, { Name = "window_slide", Item = "tile_2_0" }, { Name = "window_slide", Item = "tile_3_0" },
   { Name = "window_slide", Item = "tile_0_1" }, { Name = "window_slide", Item = "tile_1_1" }, { Name = "window_slide", Item = "tile_2_1" }, { Name = "window_slide", Item = "tile_3_1" },
   { Name = "window_slide", Item = "tile_0_2" }, { Name = "window_slide", Item = "tile_1_2" }, { Name = "window_slide", Item = "tile_2_2" }, { Name = "window_slide", Item = "tile_3_2" },
   { Name = "window_slide", Item = "tile_0_3" }, { Name = "window_slide", Item = "tile_1_3" }, { Name = "window_slide", Item = "tile_2_3" },
   -- net_rows: the five floats, three parts each
   { Name = "net_rows", Item = "float_0_0" }, { Name = "net_rows", Item = "float_1_0" }, { Name = "net_rows", Item = "float_2_0" }, { Name = "net_rows", Item = "float_3_0" }, { Name = "net_rows", Item = "float_4_0" },
   { Name = "net_rows", Item = "float_0_1" }, { Name = "net_rows", Item = "float_1_1" }, { Name = "net_rows", Item = "float_2_1" }, { Name = "net_rows", Item = "float_3_1" }, { Name = "net_rows", Item = "float_4_1" },
   { Name = "net_rows", Item = "float_0_2" }, { Name = "net_rows", Item = "float_1_2" }, { Name = "net_rows", Item = "float_2_2" }, { Name = "net_rows", Item = "float_3_2" }, { Name = "net_rows", Item = "float_4_2" },
   -- chart_shelf: the chart's six pieces in their home order
   { Name = "chart_pieces", Item = "chart_piece_1" },
   { Name = "chart_pieces", Item = "chart_piece_2" },
   { Name = "chart_pieces", Item = "chart_piece_3" },
   { Name = "chart_pieces", Item = "chart_piece_4" },
   { Name = "chart_pieces", Item = "chart_piece_5" },
   { Name = "chart_pieces", Item = "chart_piece_6" },
   -- lamp_lock: three dials of four quarter turns, left a few clicks off their marks
   { Name = "lamp_dials", Item = "lamp_dial_a", VariationC = 4, InitialVariation = 2 },
   { Name = "lamp_dials", Item = "lamp_dial_b", VariationC = 4, InitialVariation = 4 },
   { Name = "lamp_dials", Item = "lamp_dial_c", VariationC = 4, InitialVariation = 3 },
   -- combi_check: the same dials as half turns, each one click off
   { Name = "combi_check", Item = "lamp_dial_a", VariationC = 2, InitialVariation = 2 },
   { Name = "combi_check", Item = "lamp_dial_b", VariationC = 2, InitialVariation = 2 },
   { Name = "combi_check", Item = "lamp_dial_c", VariationC = 2, InitialVariation = 2 },
   -- torn_map: the six pieces of the harbour map (map_001 .. map_006).
   { Name = "torn_map_pieces", Item = "map_", FromIdx = 1, ToIdx = 6 },
   -- lens_polish: the pictures dealt in pairs.
   { Name = "lens_polish_finds", Item = "lens_round" },
   { Name = "lens_polish_finds", Item = "lens_prism" },
   { Name = "lens_polish_finds", Item = "shell_cockle" },
   { Name = "lens_polish_finds", Item = "shell_spiral" },
   { Name = "lens_polish_finds", Item = "starfish_red" },
   { Name = "lens_polish_finds", Item = "sea_glass" },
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
