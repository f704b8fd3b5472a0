-- The rooms of the campaign. File is the room's layer script (its folder is the text before the
-- first "/"); OnEnter is queued once the room is loaded.
Room = {
   { Name = "harbour_kitchen", File = "keeper/harbour_kitchen.lua", OnEnter = "ENTER_KITCHEN", Music = "theme_main" },
}
-- The player's shop (rooms/shop.lua, drawn by tools/shopart); the state plays its door sound.
Room[#Room + 1] = { Name = "shop", File = "rooms/shop.lua" }
-- >>> the campaign's rows: written by tools/placeart (placeart data)
Room[#Room + 1] = { Name = "bakery", File = "rooms/bakery/bakery.lua" }
Room[#Room + 1] = { Name = "bakery_nh", File = "rooms/bakery/bakery.lua" }
Room[#Room + 1] = { Name = "bakery_ho", File = "rooms/bakery/bakery.lua" }
Room[#Room + 1] = { Name = "bakery_pc", File = "rooms/bakery/bakery.lua" }
Room[#Room + 1] = { Name = "market", File = "rooms/market/market.lua" }
Room[#Room + 1] = { Name = "market_rm", File = "rooms/market/market.lua" }
Room[#Room + 1] = { Name = "market_nh", File = "rooms/market/market.lua" }
Room[#Room + 1] = { Name = "market_ho", File = "rooms/market/market.lua" }
Room[#Room + 1] = { Name = "garden", File = "rooms/garden/garden.lua" }
Room[#Room + 1] = { Name = "garden_pc", File = "rooms/garden/garden.lua" }
Room[#Room + 1] = { Name = "garden_rm", File = "rooms/garden/garden.lua" }
Room[#Room + 1] = { Name = "garden_nh", File = "rooms/garden/garden.lua" }
Room[#Room + 1] = { Name = "cove", File = "rooms/cove/cove.lua" }
Room[#Room + 1] = { Name = "cove_ho", File = "rooms/cove/cove.lua" }
Room[#Room + 1] = { Name = "cove_pc", File = "rooms/cove/cove.lua" }
Room[#Room + 1] = { Name = "cove_nh", File = "rooms/cove/cove.lua" }
Room[#Room + 1] = { Name = "inn", File = "rooms/inn/inn.lua" }
Room[#Room + 1] = { Name = "inn_rm", File = "rooms/inn/inn.lua" }
Room[#Room + 1] = { Name = "inn_ho", File = "rooms/inn/inn.lua" }
Room[#Room + 1] = { Name = "inn_pc", File = "rooms/inn/inn.lua" }
Room[#Room + 1] = { Name = "library", File = "rooms/library/library.lua" }
Room[#Room + 1] = { Name = "library_nh", File = "rooms/library/library.lua" }
Room[#Room + 1] = { Name = "library_rm", File = "rooms/library/library.lua" }
Room[#Room + 1] = { Name = "library_ho", File = "rooms/library/library.lua" }
Room[#Room + 1] = { Name = "boatyard", File = "rooms/boatyard/boatyard.lua" }
Room[#Room + 1] = { Name = "boatyard_pc", File = "rooms/boatyard/boatyard.lua" }
Room[#Room + 1] = { Name = "boatyard_nh", File = "rooms/boatyard/boatyard.lua" }
Room[#Room + 1] = { Name = "boatyard_rm", File = "rooms/boatyard/boatyard.lua" }
Room[#Room + 1] = { Name = "orchard", File = "rooms/orchard/orchard.lua" }
Room[#Room + 1] = { Name = "orchard_ho", File = "rooms/orchard/orchard.lua" }
Room[#Room + 1] = { Name = "orchard_pc", File = "rooms/orchard/orchard.lua" }
Room[#Room + 1] = { Name = "orchard_nh", File = "rooms/orchard/orchard.lua" }
Room[#Room + 1] = { Name = "clocktower", File = "rooms/clocktower/clocktower.lua" }
Room[#Room + 1] = { Name = "clocktower_rm", File = "rooms/clocktower/clocktower.lua" }
Room[#Room + 1] = { Name = "clocktower_ho", File = "rooms/clocktower/clocktower.lua" }
Room[#Room + 1] = { Name = "clocktower_pc", File = "rooms/clocktower/clocktower.lua" }
Room[#Room + 1] = { Name = "teahouse", File = "rooms/teahouse/teahouse.lua" }
Room[#Room + 1] = { Name = "teahouse_nh", File = "rooms/teahouse/teahouse.lua" }
Room[#Room + 1] = { Name = "teahouse_rm", File = "rooms/teahouse/teahouse.lua" }
Room[#Room + 1] = { Name = "teahouse_ho", File = "rooms/teahouse/teahouse.lua" }
Room[#Room + 1] = { Name = "lighthouse", File = "rooms/lighthouse/lighthouse.lua" }
Room[#Room + 1] = { Name = "lighthouse_pc", File = "rooms/lighthouse/lighthouse.lua" }
Room[#Room + 1] = { Name = "lighthouse_nh", File = "rooms/lighthouse/lighthouse.lua" }
Room[#Room + 1] = { Name = "lighthouse_rm", File = "rooms/lighthouse/lighthouse.lua" }
Room[#Room + 1] = { Name = "festival", File = "rooms/festival/festival.lua" }
Room[#Room + 1] = { Name = "festival_ho", File = "rooms/festival/festival.lua" }
Room[#Room + 1] = { Name = "festival_pc", File = "rooms/festival/festival.lua" }
Room[#Room + 1] = { Name = "festival_nh", File = "rooms/festival/festival.lua" }
Room[#Room + 1] = { Name = "wharf", File = "rooms/wharf/wharf.lua" }
Room[#Room + 1] = { Name = "wharf_rm", File = "rooms/wharf/wharf.lua" }
Room[#Room + 1] = { Name = "wharf_ho", File = "rooms/wharf/wharf.lua" }
Room[#Room + 1] = { Name = "wharf_pc", File = "rooms/wharf/wharf.lua" }
Room[#Room + 1] = { Name = "musichall", File = "rooms/musichall/musichall.lua" }
Room[#Room + 1] = { Name = "musichall_nh", File = "rooms/musichall/musichall.lua" }
Room[#Room + 1] = { Name = "musichall_rm", File = "rooms/musichall/musichall.lua" }
Room[#Room + 1] = { Name = "musichall_ho", File = "rooms/musichall/musichall.lua" }
Room[#Room + 1] = { Name = "observatory", File = "rooms/observatory/observatory.lua" }
Room[#Room + 1] = { Name = "observatory_pc", File = "rooms/observatory/observatory.lua" }
Room[#Room + 1] = { Name = "observatory_nh", File = "rooms/observatory/observatory.lua" }
Room[#Room + 1] = { Name = "observatory_rm", File = "rooms/observatory/observatory.lua" }
-- <<< the campaign's rows
