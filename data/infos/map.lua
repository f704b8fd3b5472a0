-- The places of the harbour town on the map, in the order of their location numbers (0 to 14:
-- the save keeps the progress of at most fifteen): written by tools/placeart. Code names the
-- place's sign (ui_img/ui_citysign_<Code>.png) and its picture in the slot menu
-- (ui_center_<Code>). The first place is open from the start; each of the others is opened by
-- the one before it, as the story goes on.
Map = {
   { Name = "Bakery", Code = "bakery", Description = "Warm bread and a baker who never sleeps.", UnlockedBy = "", UnlockReq = 0 },
   { Name = "Market", Code = "market", Description = "Stalls of fruit, fish and rumours.", UnlockedBy = "Bakery", UnlockReq = 6 },
   { Name = "Garden", Code = "garden", Description = "The town's walled garden, wild at the edges.", UnlockedBy = "Market", UnlockReq = 12 },
   { Name = "Cove", Code = "cove", Description = "A quiet cove where the tide leaves treasures.", UnlockedBy = "Garden", UnlockReq = 18 },
   { Name = "Inn", Code = "inn", Description = "The Anchor Inn, loud every evening.", UnlockedBy = "Cove", UnlockReq = 24 },
   { Name = "Library", Code = "library", Description = "Dusty shelves and a librarian who knows everything.", UnlockedBy = "Inn", UnlockReq = 30 },
   { Name = "Boatyard", Code = "boatyard", Description = "Hulls on stilts and the smell of tar.", UnlockedBy = "Library", UnlockReq = 36 },
   { Name = "Orchard", Code = "orchard", Description = "Apple trees on the hill above the harbour.", UnlockedBy = "Boatyard", UnlockReq = 42 },
   { Name = "Clocktower", Code = "clocktower", Description = "The tower whose clock runs a little late.", UnlockedBy = "Orchard", UnlockReq = 48 },
   { Name = "Teahouse", Code = "teahouse", Description = "Forty teas and one very strict owner.", UnlockedBy = "Clocktower", UnlockReq = 54 },
   { Name = "Lighthouse", Code = "lighthouse", Description = "The keeper's lamp at the end of the breakwater.", UnlockedBy = "Teahouse", UnlockReq = 60 },
   { Name = "Festival", Code = "festival", Description = "Lanterns, music and the summer fair.", UnlockedBy = "Lighthouse", UnlockReq = 66 },
   { Name = "Wharf", Code = "wharf", Description = "Where the big ships unload their crates.", UnlockedBy = "Festival", UnlockReq = 72 },
   { Name = "Music hall", Code = "musichall", Description = "A stage, a piano and velvet seats.", UnlockedBy = "Wharf", UnlockReq = 78 },
   { Name = "Observatory", Code = "observatory", Description = "A brass telescope turned to the stars.", UnlockedBy = "Music hall", UnlockReq = 84 },
}
