-- The rooms of the lighthouse keeper's house on the harbour. File is the room's layer script
-- (its folder is the text before the first "/"); OnEnter is queued once the room is loaded;
-- Ambient names a row of AmbientSFX.lua.
Room = {
   { Name = "keeper_kitchen", File = "keeper/kitchen.lua", OnEnter = "ENTER_KITCHEN", Ambient = "harbour_day", Music = "theme_main", Footstep = "wood" },
   { Name = "keeper_study", File = "keeper/study.lua", OnEnter = "ENTER_STUDY", Ambient = "quiet_house", Footstep = "rug" },
   { Name = "keeper_cellar", File = "keeper/cellar.lua", OnEnter = "ENTER_CELLAR", Ambient = "cellar_drip", Footstep = "stone" },
   { Name = "lamp_room", File = "keeper/lamp_room.lua", OnEnter = "ENTER_LAMP_ROOM", Ambient = "gale", Footstep = "iron", UnmanagedAssets = true },
   -- A developer's room: the kitchen's layers, and an entry list that tries the commands.
   { Name = "command_check", File = "keeper/kitchen.lua", OnEnter = "COMMAND_CHECK", Ambient = "quiet_house" },
   { Name = "keeper_shore", File = "keeper/shore.lua", OnEnter = "ENTER_SHORE", Ambient = "harbour_day", Footstep = "sand" },
   { Name = "chest_view", File = "keeper/chest_view.lua", OnEnter = "ENTER_CHEST_VIEW", Ambient = "quiet_house" },
   -- flag_colours: the signal flags to paint.
   { Name = "flag_colours", File = "keeper/puzzles/flag_colours/flag_colours.lua", OnEnter = "ENTER_FLAG_COLOURS", Ambient = "quiet_house" },
   -- knot_board: the knots of the keeper's book.
   { Name = "knot_board", File = "keeper/puzzles/knot_board/knot_board.lua", OnEnter = "ENTER_KNOT_BOARD", Ambient = "quiet_house" },
   -- signal_lamps: the lamp signal to repeat.
   { Name = "signal_lamps", File = "keeper/puzzles/signal_lamps/signal_lamps.lua", OnEnter = "ENTER_SIGNAL_LAMPS", Ambient = "quiet_house" },
}
