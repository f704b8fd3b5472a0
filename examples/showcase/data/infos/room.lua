-- The rooms of the lighthouse keeper's house on the harbour. File is the room's layer script
-- (its folder is the text before the first "/"); OnEnter is queued once the room is loaded;
-- Ambient names a row of ambientsfx.lua.
Room = {
   { Name = "keeper_kitchen", File = "keeper/kitchen.lua", OnEnter = "ENTER_KITCHEN", Ambient = "harbour_day", Music = "theme_main", Footstep = "wood" },
   { Name = "keeper_study", File = "keeper/study.lua", OnEnter = "ENTER_STUDY", Ambient = "quiet_house", Footstep = "rug" },
   { Name = "keeper_cellar", File = "keeper/cellar.lua", OnEnter = "ENTER_CELLAR", Ambient = "cellar_drip", Footstep = "stone" },
   { Name = "lamp_room", File = "keeper/lamp_room.lua", OnEnter = "ENTER_LAMP_ROOM", Ambient = "gale", Footstep = "iron", UnmanagedAssets = true },
   -- A developer's room: the kitchen's layers, and an entry list that tries the commands.
   { Name = "command_check", File = "keeper/kitchen.lua", OnEnter = "COMMAND_CHECK", Ambient = "quiet_house" },
   { Name = "keeper_shore", File = "keeper/shore.lua", OnEnter = "ENTER_SHORE", Ambient = "harbour_day", Footstep = "sand" },
   { Name = "chest_view", File = "keeper/chest_view.lua", OnEnter = "ENTER_CHEST_VIEW", Ambient = "quiet_house" },
   -- window_slide: the painted window of the lamp room, a sliding picture
   { Name = "window_slide", File = "keeper/puzzles/window_slide/room.lua", OnEnter = "ENTER_SLIDE_PUZZLE", Ambient = "quiet_house" },
   -- net_rows: the fishing net on the jetty, rows of floats
   { Name = "net_rows", File = "keeper/puzzles/net_rows/room.lua", OnEnter = "ENTER_SLIDE_PUZZLE", Ambient = "harbour_day" },
   -- chart_shelf: the sea chart in six pieces on the study's shelf board
   { Name = "chart_shelf", File = "keeper/puzzles/chart_shelf/chart_shelf.lua", OnEnter = "ENTER_CHEST_VIEW", Ambient = "quiet_house" },
   -- lamp_lock: the brass dial lock of the lamp-room door
   { Name = "lamp_lock", File = "keeper/puzzles/lamp_lock/lamp_lock.lua", OnEnter = "ENTER_CHEST_VIEW", Ambient = "gale" },
   -- torn_map: the keeper's desk where the torn harbour map is pieced together.
   { Name = "torn_map_desk", File = "keeper/puzzles/torn_map/desk.lua", OnEnter = "ENTER_TORN_MAP", Ambient = "quiet_house" },
   -- lens_polish: the cloth the lenses and the beach finds are laid out on.
   { Name = "lens_polish_cloth", File = "keeper/puzzles/lens_polish/cloth.lua", OnEnter = "ENTER_LENS_POLISH", Ambient = "gale" },
   -- harbour_cards: the card table's room (the board brings the harbour backdrop).
   { Name = "harbour_cards_table", File = "keeper/puzzles/harbour_cards/table.lua", OnEnter = "ENTER_HARBOUR_CARDS", Ambient = "harbour_day" },
   -- flag_colours: the signal flags to paint.
   { Name = "flag_colours", File = "keeper/puzzles/flag_colours/flag_colours.lua", OnEnter = "ENTER_FLAG_COLOURS", Ambient = "quiet_house" },
   -- knot_board: the knots of the keeper's book.
   { Name = "knot_board", File = "keeper/puzzles/knot_board/knot_board.lua", OnEnter = "ENTER_KNOT_BOARD", Ambient = "quiet_house" },
   -- signal_lamps: the lamp signal to repeat.
   { Name = "signal_lamps", File = "keeper/puzzles/signal_lamps/signal_lamps.lua", OnEnter = "ENTER_SIGNAL_LAMPS", Ambient = "quiet_house" },
}
