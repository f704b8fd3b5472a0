-- The searches that open inside rooms (Name and Type are required).
Minigames = {
   -- Mira's list over the kitchen: five of the clutter to find.
   { Name = "kitchen_clutter", Type = "ho_normal", UIType = "ui_ho", UIPanel = "ho_panel", ItemList = "kitchen_clutter", ItemC = 5, OnComplete = "CLUTTER_DONE", HintID = "HINT_CLUTTER" },
   -- The campaign, written by tools/placeart: six slots a place, UnlockLevel the play
   -- order 0..89. The rows carry no Name on purpose: the searches' reader of this file
   -- keeps only rows with a Name and a Type, the game's reader only rows with a Data.
   -- Type is the mode, Data its level, room or set; BlackList the item list of the
   -- room modes (ho: the set asked for; nh, pc, rm: the things the room leaves out);
   -- Var1 the goal (targets, wanted things, customers, rounds, differences, pieces);
   -- Gold and Silver the seconds for three and two stars.
   -- Bakery (location 0)
   { Location = "Bakery", Slot = 0, Data = "df_bakery_1", Type = "df", UnlockLevel = 0, Gold = 80, Silver = 160, Bronze = 240, Var1 = 5, HintTimePenalty = 10 },
   { Location = "Bakery", Slot = 1, Data = "cf_bakery", Type = "cf", UnlockLevel = 1, Gold = 70, Silver = 145, Bronze = 215, Var1 = 3, HintTimePenalty = 10 },
   { Location = "Bakery", Slot = 2, Data = "bakery_nh", Type = "nh", UnlockLevel = 2, Gold = 90, Silver = 180, Bronze = 270, Var1 = 10, HintTimePenalty = 10, BlackList = "nh_bakery" },
   { Location = "Bakery", Slot = 3, Data = "bakery_ho", Type = "ho", UnlockLevel = 3, Gold = 40, Silver = 85, Bronze = 125, Var1 = 3, HintTimePenalty = 10, BlackList = "ho_bakery" },
   { Location = "Bakery", Slot = 4, Data = "js_bakery", Type = "js", UnlockLevel = 4, Gold = 135, Silver = 275, Bronze = 410, Var1 = 12, HintTimePenalty = 10 },
   { Location = "Bakery", Slot = 5, Data = "bakery_pc", Type = "pc", UnlockLevel = 5, Gold = 85, Silver = 175, Bronze = 260, Var1 = 4, HintTimePenalty = 11, BlackList = "pc_bakery" },
   -- Market (location 1)
   { Location = "Market", Slot = 0, Data = "market_rm", Type = "rm", UnlockLevel = 6, Gold = 75, Silver = 155, Bronze = 230, Var1 = 3, HintTimePenalty = 11, BlackList = "rm_market" },
   { Location = "Market", Slot = 1, Data = "df_market_1", Type = "df", UnlockLevel = 7, Gold = 80, Silver = 155, Bronze = 235, Var1 = 5, HintTimePenalty = 11 },
   { Location = "Market", Slot = 2, Data = "rc_market", Type = "rc", UnlockLevel = 8, Gold = 70, Silver = 140, Bronze = 210, Var1 = 3, HintTimePenalty = 11 },
   { Location = "Market", Slot = 3, Data = "market_nh", Type = "nh", UnlockLevel = 9, Gold = 95, Silver = 190, Bronze = 285, Var1 = 11, HintTimePenalty = 11, BlackList = "nh_market" },
   { Location = "Market", Slot = 4, Data = "js_market", Type = "js", UnlockLevel = 10, Gold = 105, Silver = 210, Bronze = 310, Var1 = 12, HintTimePenalty = 11 },
   { Location = "Market", Slot = 5, Data = "market_ho", Type = "ho", UnlockLevel = 11, Gold = 55, Silver = 110, Bronze = 160, Var1 = 4, HintTimePenalty = 11, BlackList = "ho_market" },
   -- Garden (location 2)
   { Location = "Garden", Slot = 0, Data = "garden_pc", Type = "pc", UnlockLevel = 12, Gold = 105, Silver = 210, Bronze = 315, Var1 = 5, HintTimePenalty = 11, BlackList = "pc_garden" },
   { Location = "Garden", Slot = 1, Data = "cf_garden", Type = "cf", UnlockLevel = 13, Gold = 70, Silver = 135, Bronze = 205, Var1 = 3, HintTimePenalty = 11 },
   { Location = "Garden", Slot = 2, Data = "df_garden_1", Type = "df", UnlockLevel = 14, Gold = 75, Silver = 150, Bronze = 225, Var1 = 5, HintTimePenalty = 12 },
   { Location = "Garden", Slot = 3, Data = "garden_rm", Type = "rm", UnlockLevel = 15, Gold = 100, Silver = 195, Bronze = 295, Var1 = 4, HintTimePenalty = 12, BlackList = "rm_garden" },
   { Location = "Garden", Slot = 4, Data = "js_garden", Type = "js", UnlockLevel = 16, Gold = 100, Silver = 205, Bronze = 305, Var1 = 12, HintTimePenalty = 12 },
   { Location = "Garden", Slot = 5, Data = "garden_nh", Type = "nh", UnlockLevel = 17, Gold = 110, Silver = 220, Bronze = 330, Var1 = 13, HintTimePenalty = 12, BlackList = "nh_garden" },
   -- Cove (location 3)
   { Location = "Cove", Slot = 0, Data = "cove_ho", Type = "ho", UnlockLevel = 18, Gold = 55, Silver = 105, Bronze = 160, Var1 = 4, HintTimePenalty = 12, BlackList = "ho_cove" },
   { Location = "Cove", Slot = 1, Data = "rc_cove", Type = "rc", UnlockLevel = 19, Gold = 65, Silver = 135, Bronze = 200, Var1 = 3, HintTimePenalty = 12 },
   { Location = "Cove", Slot = 2, Data = "df_cove_1", Type = "df", UnlockLevel = 20, Gold = 75, Silver = 145, Bronze = 220, Var1 = 5, HintTimePenalty = 12 },
   { Location = "Cove", Slot = 3, Data = "cove_pc", Type = "pc", UnlockLevel = 21, Gold = 100, Silver = 205, Bronze = 305, Var1 = 5, HintTimePenalty = 12, BlackList = "pc_cove" },
   { Location = "Cove", Slot = 4, Data = "cf_cove", Type = "cf", UnlockLevel = 22, Gold = 65, Silver = 130, Bronze = 200, Var1 = 3, HintTimePenalty = 12 },
   { Location = "Cove", Slot = 5, Data = "cove_nh", Type = "nh", UnlockLevel = 23, Gold = 115, Silver = 230, Bronze = 345, Var1 = 14, HintTimePenalty = 13, BlackList = "nh_cove" },
   -- Inn (location 4)
   { Location = "Inn", Slot = 0, Data = "inn_rm", Type = "rm", UnlockLevel = 24, Gold = 95, Silver = 190, Bronze = 285, Var1 = 4, HintTimePenalty = 13, BlackList = "rm_inn" },
   { Location = "Inn", Slot = 1, Data = "js_inn", Type = "js", UnlockLevel = 25, Gold = 225, Silver = 445, Bronze = 670, Var1 = 20, HintTimePenalty = 13 },
   { Location = "Inn", Slot = 2, Data = "df_inn_1", Type = "df", UnlockLevel = 26, Gold = 70, Silver = 140, Bronze = 215, Var1 = 5, HintTimePenalty = 13 },
   { Location = "Inn", Slot = 3, Data = "inn_ho", Type = "ho", UnlockLevel = 27, Gold = 65, Silver = 130, Bronze = 190, Var1 = 5, HintTimePenalty = 13, BlackList = "ho_inn" },
   { Location = "Inn", Slot = 4, Data = "rc_inn", Type = "rc", UnlockLevel = 28, Gold = 85, Silver = 170, Bronze = 260, Var1 = 4, HintTimePenalty = 13 },
   { Location = "Inn", Slot = 5, Data = "inn_pc", Type = "pc", UnlockLevel = 29, Gold = 100, Silver = 195, Bronze = 295, Var1 = 5, HintTimePenalty = 13, BlackList = "pc_inn" },
   -- Library (location 5)
   { Location = "Library", Slot = 0, Data = "library_nh", Type = "nh", UnlockLevel = 30, Gold = 120, Silver = 240, Bronze = 360, Var1 = 15, HintTimePenalty = 13, BlackList = "nh_library" },
   { Location = "Library", Slot = 1, Data = "cf_library", Type = "cf", UnlockLevel = 31, Gold = 85, Silver = 170, Bronze = 255, Var1 = 4, HintTimePenalty = 13 },
   { Location = "Library", Slot = 2, Data = "df_library_1", Type = "df", UnlockLevel = 32, Gold = 85, Silver = 165, Bronze = 250, Var1 = 6, HintTimePenalty = 14 },
   { Location = "Library", Slot = 3, Data = "library_rm", Type = "rm", UnlockLevel = 33, Gold = 115, Silver = 230, Bronze = 345, Var1 = 5, HintTimePenalty = 14, BlackList = "rm_library" },
   { Location = "Library", Slot = 4, Data = "js_library", Type = "js", UnlockLevel = 34, Gold = 95, Silver = 190, Bronze = 285, Var1 = 12, HintTimePenalty = 14 },
   { Location = "Library", Slot = 5, Data = "library_ho", Type = "ho", UnlockLevel = 35, Gold = 60, Silver = 125, Bronze = 185, Var1 = 5, HintTimePenalty = 14, BlackList = "ho_library" },
   -- Boatyard (location 6)
   { Location = "Boatyard", Slot = 0, Data = "boatyard_pc", Type = "pc", UnlockLevel = 36, Gold = 115, Silver = 230, Bronze = 345, Var1 = 6, HintTimePenalty = 14, BlackList = "pc_boatyard" },
   { Location = "Boatyard", Slot = 1, Data = "rc_boatyard", Type = "rc", UnlockLevel = 37, Gold = 85, Silver = 165, Bronze = 250, Var1 = 4, HintTimePenalty = 14 },
   { Location = "Boatyard", Slot = 2, Data = "df_boatyard_1", Type = "df", UnlockLevel = 38, Gold = 80, Silver = 160, Bronze = 240, Var1 = 6, HintTimePenalty = 14 },
   { Location = "Boatyard", Slot = 3, Data = "boatyard_nh", Type = "nh", UnlockLevel = 39, Gold = 125, Silver = 245, Bronze = 370, Var1 = 16, HintTimePenalty = 14, BlackList = "nh_boatyard" },
   { Location = "Boatyard", Slot = 4, Data = "cf_boatyard", Type = "cf", UnlockLevel = 40, Gold = 80, Silver = 165, Bronze = 245, Var1 = 4, HintTimePenalty = 14 },
   { Location = "Boatyard", Slot = 5, Data = "boatyard_rm", Type = "rm", UnlockLevel = 41, Gold = 110, Silver = 225, Bronze = 335, Var1 = 5, HintTimePenalty = 15, BlackList = "rm_boatyard" },
   -- Orchard (location 7)
   { Location = "Orchard", Slot = 0, Data = "orchard_ho", Type = "ho", UnlockLevel = 42, Gold = 60, Silver = 120, Bronze = 180, Var1 = 5, HintTimePenalty = 15, BlackList = "ho_orchard" },
   { Location = "Orchard", Slot = 1, Data = "js_orchard", Type = "js", UnlockLevel = 43, Gold = 150, Silver = 300, Bronze = 455, Var1 = 20, HintTimePenalty = 15 },
   { Location = "Orchard", Slot = 2, Data = "df_orchard_1", Type = "df", UnlockLevel = 44, Gold = 80, Silver = 155, Bronze = 235, Var1 = 6, HintTimePenalty = 15 },
   { Location = "Orchard", Slot = 3, Data = "orchard_pc", Type = "pc", UnlockLevel = 45, Gold = 110, Silver = 220, Bronze = 330, Var1 = 6, HintTimePenalty = 15, BlackList = "pc_orchard" },
   { Location = "Orchard", Slot = 4, Data = "rc_orchard", Type = "rc", UnlockLevel = 46, Gold = 80, Silver = 160, Bronze = 240, Var1 = 4, HintTimePenalty = 15 },
   { Location = "Orchard", Slot = 5, Data = "orchard_nh", Type = "nh", UnlockLevel = 47, Gold = 125, Silver = 250, Bronze = 380, Var1 = 17, HintTimePenalty = 15, BlackList = "nh_orchard" },
   -- Clocktower (location 8)
   { Location = "Clocktower", Slot = 0, Data = "clocktower_rm", Type = "rm", UnlockLevel = 48, Gold = 130, Silver = 260, Bronze = 390, Var1 = 6, HintTimePenalty = 15, BlackList = "rm_clocktower" },
   { Location = "Clocktower", Slot = 1, Data = "cf_clocktower", Type = "cf", UnlockLevel = 49, Gold = 80, Silver = 155, Bronze = 235, Var1 = 4, HintTimePenalty = 16 },
   { Location = "Clocktower", Slot = 2, Data = "df_clocktower_2", Type = "df", UnlockLevel = 50, Gold = 90, Silver = 175, Bronze = 265, Var1 = 7, HintTimePenalty = 16 },
   { Location = "Clocktower", Slot = 3, Data = "clocktower_ho", Type = "ho", UnlockLevel = 51, Gold = 70, Silver = 140, Bronze = 210, Var1 = 6, HintTimePenalty = 16, BlackList = "ho_clocktower" },
   { Location = "Clocktower", Slot = 4, Data = "js_clocktower", Type = "js", UnlockLevel = 52, Gold = 145, Silver = 290, Bronze = 435, Var1 = 20, HintTimePenalty = 16 },
   { Location = "Clocktower", Slot = 5, Data = "clocktower_pc", Type = "pc", UnlockLevel = 53, Gold = 105, Silver = 215, Bronze = 320, Var1 = 6, HintTimePenalty = 16, BlackList = "pc_clocktower" },
   -- Teahouse (location 9)
   { Location = "Teahouse", Slot = 0, Data = "teahouse_nh", Type = "nh", UnlockLevel = 54, Gold = 130, Silver = 260, Bronze = 390, Var1 = 18, HintTimePenalty = 16, BlackList = "nh_teahouse" },
   { Location = "Teahouse", Slot = 1, Data = "rc_teahouse", Type = "rc", UnlockLevel = 55, Gold = 75, Silver = 150, Bronze = 230, Var1 = 4, HintTimePenalty = 16 },
   { Location = "Teahouse", Slot = 2, Data = "df_teahouse_2", Type = "df", UnlockLevel = 56, Gold = 85, Silver = 170, Bronze = 255, Var1 = 7, HintTimePenalty = 16 },
   { Location = "Teahouse", Slot = 3, Data = "teahouse_rm", Type = "rm", UnlockLevel = 57, Gold = 125, Silver = 250, Bronze = 375, Var1 = 6, HintTimePenalty = 16, BlackList = "rm_teahouse" },
   { Location = "Teahouse", Slot = 4, Data = "cf_teahouse", Type = "cf", UnlockLevel = 58, Gold = 75, Silver = 150, Bronze = 225, Var1 = 4, HintTimePenalty = 17 },
   { Location = "Teahouse", Slot = 5, Data = "teahouse_ho", Type = "ho", UnlockLevel = 59, Gold = 70, Silver = 135, Bronze = 205, Var1 = 6, HintTimePenalty = 17, BlackList = "ho_teahouse" },
   -- Lighthouse (location 10)
   { Location = "Lighthouse", Slot = 0, Data = "lighthouse_pc", Type = "pc", UnlockLevel = 60, Gold = 120, Silver = 240, Bronze = 365, Var1 = 7, HintTimePenalty = 17, BlackList = "pc_lighthouse" },
   { Location = "Lighthouse", Slot = 1, Data = "js_lighthouse", Type = "js", UnlockLevel = 61, Gold = 330, Silver = 655, Bronze = 985, Var1 = 30, HintTimePenalty = 17 },
   { Location = "Lighthouse", Slot = 2, Data = "df_lighthouse_2", Type = "df", UnlockLevel = 62, Gold = 85, Silver = 165, Bronze = 250, Var1 = 7, HintTimePenalty = 17 },
   { Location = "Lighthouse", Slot = 3, Data = "lighthouse_nh", Type = "nh", UnlockLevel = 63, Gold = 140, Silver = 275, Bronze = 415, Var1 = 20, HintTimePenalty = 17, BlackList = "nh_lighthouse" },
   { Location = "Lighthouse", Slot = 4, Data = "rc_lighthouse", Type = "rc", UnlockLevel = 64, Gold = 75, Silver = 145, Bronze = 220, Var1 = 4, HintTimePenalty = 17 },
   { Location = "Lighthouse", Slot = 5, Data = "lighthouse_rm", Type = "rm", UnlockLevel = 65, Gold = 140, Silver = 280, Bronze = 425, Var1 = 7, HintTimePenalty = 17, BlackList = "rm_lighthouse" },
   -- Festival (location 11)
   { Location = "Festival", Slot = 0, Data = "festival_ho", Type = "ho", UnlockLevel = 66, Gold = 75, Silver = 155, Bronze = 230, Var1 = 7, HintTimePenalty = 17, BlackList = "ho_festival" },
   { Location = "Festival", Slot = 1, Data = "cf_festival", Type = "cf", UnlockLevel = 67, Gold = 90, Silver = 180, Bronze = 270, Var1 = 5, HintTimePenalty = 18 },
   { Location = "Festival", Slot = 2, Data = "df_festival_2", Type = "df", UnlockLevel = 68, Gold = 70, Silver = 135, Bronze = 205, Var1 = 6, HintTimePenalty = 18 },
   { Location = "Festival", Slot = 3, Data = "festival_pc", Type = "pc", UnlockLevel = 69, Gold = 115, Silver = 230, Bronze = 350, Var1 = 7, HintTimePenalty = 18, BlackList = "pc_festival" },
   { Location = "Festival", Slot = 4, Data = "js_festival", Type = "js", UnlockLevel = 70, Gold = 230, Silver = 460, Bronze = 690, Var1 = 30, HintTimePenalty = 18 },
   { Location = "Festival", Slot = 5, Data = "festival_nh", Type = "nh", UnlockLevel = 71, Gold = 140, Silver = 275, Bronze = 415, Var1 = 21, HintTimePenalty = 18, BlackList = "nh_festival" },
   -- Wharf (location 12)
   { Location = "Wharf", Slot = 0, Data = "wharf_rm", Type = "rm", UnlockLevel = 72, Gold = 135, Silver = 275, Bronze = 410, Var1 = 7, HintTimePenalty = 18, BlackList = "rm_wharf" },
   { Location = "Wharf", Slot = 1, Data = "rc_wharf", Type = "rc", UnlockLevel = 73, Gold = 85, Silver = 175, Bronze = 260, Var1 = 5, HintTimePenalty = 18 },
   { Location = "Wharf", Slot = 2, Data = "df_wharf_2", Type = "df", UnlockLevel = 74, Gold = 75, Silver = 155, Bronze = 230, Var1 = 7, HintTimePenalty = 18 },
   { Location = "Wharf", Slot = 3, Data = "wharf_ho", Type = "ho", UnlockLevel = 75, Gold = 75, Silver = 150, Bronze = 225, Var1 = 7, HintTimePenalty = 18, BlackList = "ho_wharf" },
   { Location = "Wharf", Slot = 4, Data = "cf_wharf", Type = "cf", UnlockLevel = 76, Gold = 85, Silver = 170, Bronze = 260, Var1 = 5, HintTimePenalty = 19 },
   { Location = "Wharf", Slot = 5, Data = "wharf_pc", Type = "pc", UnlockLevel = 77, Gold = 110, Silver = 225, Bronze = 335, Var1 = 7, HintTimePenalty = 19, BlackList = "pc_wharf" },
   -- Music hall (location 13)
   { Location = "Music hall", Slot = 0, Data = "musichall_nh", Type = "nh", UnlockLevel = 78, Gold = 140, Silver = 280, Bronze = 420, Var1 = 22, HintTimePenalty = 19, BlackList = "nh_musichall" },
   { Location = "Music hall", Slot = 1, Data = "js_musichall", Type = "js", UnlockLevel = 79, Gold = 340, Silver = 680, Bronze = 1020, Var1 = 30, HintTimePenalty = 19 },
   { Location = "Music hall", Slot = 2, Data = "df_musichall_2", Type = "df", UnlockLevel = 80, Gold = 75, Silver = 150, Bronze = 225, Var1 = 7, HintTimePenalty = 19 },
   { Location = "Music hall", Slot = 3, Data = "musichall_rm", Type = "rm", UnlockLevel = 81, Gold = 150, Silver = 300, Bronze = 450, Var1 = 8, HintTimePenalty = 19, BlackList = "rm_musichall" },
   { Location = "Music hall", Slot = 4, Data = "rc_musichall", Type = "rc", UnlockLevel = 82, Gold = 85, Silver = 165, Bronze = 250, Var1 = 5, HintTimePenalty = 19 },
   { Location = "Music hall", Slot = 5, Data = "musichall_ho", Type = "ho", UnlockLevel = 83, Gold = 80, Silver = 165, Bronze = 245, Var1 = 8, HintTimePenalty = 19, BlackList = "ho_musichall" },
   -- Observatory (location 14)
   { Location = "Observatory", Slot = 0, Data = "observatory_pc", Type = "pc", UnlockLevel = 84, Gold = 125, Silver = 245, Bronze = 370, Var1 = 8, HintTimePenalty = 19, BlackList = "pc_observatory" },
   { Location = "Observatory", Slot = 1, Data = "cf_observatory", Type = "cf", UnlockLevel = 85, Gold = 80, Silver = 165, Bronze = 245, Var1 = 5, HintTimePenalty = 20 },
   { Location = "Observatory", Slot = 2, Data = "df_observatory_2", Type = "df", UnlockLevel = 86, Gold = 70, Silver = 145, Bronze = 215, Var1 = 7, HintTimePenalty = 20 },
   { Location = "Observatory", Slot = 3, Data = "observatory_nh", Type = "nh", UnlockLevel = 87, Gold = 145, Silver = 290, Bronze = 435, Var1 = 24, HintTimePenalty = 20, BlackList = "nh_observatory" },
   { Location = "Observatory", Slot = 4, Data = "js_observatory", Type = "js", UnlockLevel = 88, Gold = 240, Silver = 480, Bronze = 725, Var1 = 30, HintTimePenalty = 20 },
   { Location = "Observatory", Slot = 5, Data = "observatory_rm", Type = "rm", UnlockLevel = 89, Gold = 145, Silver = 290, Bronze = 430, Var1 = 8, HintTimePenalty = 20 },
}
