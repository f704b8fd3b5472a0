-- The inventory icons of the keeper's things (keeper/icons/*.png, drawn by demoart --rooms):
-- ICON_<item>_sm shows in an inventory slot, ICON_<item>_lg on the pointer and in flight.
-- Loaded by the room screen, with the shore's gulls (anim/gulls.lua names them: a crowd's image
-- names cannot hold a folder).
Sprites = {
   { Name = "ICON_oil_can_sm", ImageFile = "keeper/icons/ICON_oil_can_sm.png", SpriteC = 1 },
   { Name = "ICON_oil_can_lg", ImageFile = "keeper/icons/ICON_oil_can_lg.png", SpriteC = 1 },
   { Name = "ICON_matches_sm", ImageFile = "keeper/icons/ICON_matches_sm.png", SpriteC = 1 },
   { Name = "ICON_matches_lg", ImageFile = "keeper/icons/ICON_matches_lg.png", SpriteC = 1 },
   { Name = "ICON_pantry_key_sm", ImageFile = "keeper/icons/ICON_pantry_key_sm.png", SpriteC = 1 },
   { Name = "ICON_pantry_key_lg", ImageFile = "keeper/icons/ICON_pantry_key_lg.png", SpriteC = 1 },
   { Name = "ICON_compass_sm", ImageFile = "keeper/icons/ICON_compass_sm.png", SpriteC = 1 },
   { Name = "ICON_compass_lg", ImageFile = "keeper/icons/ICON_compass_lg.png", SpriteC = 1 },
   { Name = "ICON_brass_key_sm", ImageFile = "keeper/icons/ICON_brass_key_sm.png", SpriteC = 1 },
   { Name = "ICON_brass_key_lg", ImageFile = "keeper/icons/ICON_brass_key_lg.png", SpriteC = 1 },
   { Name = "ICON_wick_sm", ImageFile = "keeper/icons/ICON_wick_sm.png", SpriteC = 1 },
   { Name = "ICON_wick_lg", ImageFile = "keeper/icons/ICON_wick_lg.png", SpriteC = 1 },
   { Name = "ICON_lens_sm", ImageFile = "keeper/icons/ICON_lens_sm.png", SpriteC = 1 },
   { Name = "ICON_lens_lg", ImageFile = "keeper/icons/ICON_lens_lg.png", SpriteC = 1 },
   -- Pictures the room shows as notes (SHOW_NOTE).
   { Name = "NOTE_sea_chart", ImageFile = "keeper/sea_chart.png", SpriteC = 1 },
   { Name = "ShoreGull", ImageFile = "keeper/gull.png", SpriteC = 1 },
   { Name = "ShoreGull_fly", ImageFile = "keeper/gull_fly.png", SpriteC = 1 },
   -- The chapter's keys: the broken cellar key's head and shaft, and the mended key.
   { Name = "ICON_key_head_sm", ImageFile = "keeper/icons/ICON_key_head_sm.png", SpriteC = 1 },
   { Name = "ICON_key_head_lg", ImageFile = "keeper/icons/ICON_key_head_lg.png", SpriteC = 1 },
   { Name = "ICON_key_shaft_sm", ImageFile = "keeper/icons/ICON_key_shaft_sm.png", SpriteC = 1 },
   { Name = "ICON_key_shaft_lg", ImageFile = "keeper/icons/ICON_key_shaft_lg.png", SpriteC = 1 },
   { Name = "ICON_cellar_key_sm", ImageFile = "keeper/icons/ICON_cellar_key_sm.png", SpriteC = 1 },
   { Name = "ICON_cellar_key_lg", ImageFile = "keeper/icons/ICON_cellar_key_lg.png", SpriteC = 1 },
   -- lamp_lock: the dials' image by their switch names (a combination shows Item_001).
   { Name = "lamp_dial_a_001", ImageFile = "keeper/puzzles/lamp_lock/dial.png", SpriteC = 1 },
   { Name = "lamp_dial_b_001", ImageFile = "keeper/puzzles/lamp_lock/dial.png", SpriteC = 1 },
   { Name = "lamp_dial_c_001", ImageFile = "keeper/puzzles/lamp_lock/dial.png", SpriteC = 1 },
   -- The paint pots on the pointer (flag_colours).
   { Name = "ICON_pot_red_sm", ImageFile = "keeper/icons/ICON_pot_red_sm.png", SpriteC = 1 },
   { Name = "ICON_pot_blue_sm", ImageFile = "keeper/icons/ICON_pot_blue_sm.png", SpriteC = 1 },
   { Name = "ICON_pot_yellow_sm", ImageFile = "keeper/icons/ICON_pot_yellow_sm.png", SpriteC = 1 },
}
