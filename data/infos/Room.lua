-- The rooms of the campaign. File is the room's layer script (its folder is the text before the
-- first "/"); OnEnter is queued once the room is loaded.
Room = {
   { Name = "harbour_kitchen", File = "keeper/harbour_kitchen.lua", OnEnter = "ENTER_KITCHEN", Music = "theme_main" },
}
-- The player's shop (rooms/shop.lua, drawn by tools/shopart).
Room[#Room + 1] = { Name = "shop", File = "rooms/shop.lua", OnEnter = "ENTER_SHOP" }
