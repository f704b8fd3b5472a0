-- The rooms of the campaign. File is the room's layer script (its folder is the text before the
-- first "/"); OnEnter is queued once the room is loaded.
Room = {
   { Name = "harbour_kitchen", File = "keeper/harbour_kitchen.lua", OnEnter = "ENTER_KITCHEN", Music = "theme_main" },
}
-- The player's shop (rooms/shop.lua, drawn by tools/shopart).
Room[#Room + 1] = { Name = "shop", File = "rooms/shop.lua", OnEnter = "ENTER_SHOP" }
-- The places' rooms (drawn by tools/placeart), where the room modes play.
for _, place in ipairs({ "bakery", "boatyard", "clocktower", "cove", "festival", "garden", "inn",
   "library", "lighthouse", "market", "musichall", "observatory", "orchard", "teahouse", "wharf" }) do
   Room[#Room + 1] = { Name = place, File = "rooms/" .. place .. "/" .. place .. ".lua" }
end
