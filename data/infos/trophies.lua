-- The trophies (written by tools/shopart). Trophy i is won at story level 3 (i + 1) and kept
-- in save integer 435 + i (0 not won, 2 won, 1 announced). The game numbers the trophies in
-- the order its named set walks their names, not in the order they are written:
--   1. each Name is hashed ignoring case (the engine's name hash, util::HashString);
--   2. the set has as many buckets as it grew to while the names were added (linear hashing,
--      about one bucket for every four names); a name's bucket is
--      (hash xor 0xDEADBEEF) masked to the next power of two of that count, minus half that
--      power when it lands past the last bucket;
--   3. trophy 0 is the first name of bucket 0, bucket by bucket, smallest hash first within a
--      bucket.
-- This file lists the trophies in that order, so the n-th record here is trophy n - 1 and the
-- comment after each names its number and level. Adding or renaming a trophy reorders them
-- (and moves which save integer belongs to which trophy): write the file again with shopart,
-- which computes the order with the game's own set, and never reorder it by hand.
-- Description is a text key whose %PARAM% becomes the level; Image names the trophy's
-- layer in trophies/trophies.lua; the notification shows ui_img/<Icon>.png.
Trophies = {
   { Name = "trophy_harbour", Description = "TROPHY_BRONZE_CUP_DESC", Image = "trophy_harbour", Icon = "trophy_icons/trophy_harbour" },  -- 0: level 3, bronze_cup
   { Name = "trophy_west", Description = "TROPHY_BRONZE_MEDAL_DESC", Image = "trophy_west", Icon = "trophy_icons/trophy_west" },  -- 1: level 6, bronze_medal
   { Name = "trophy_north", Description = "TROPHY_BRONZE_SHELL_DESC", Image = "trophy_north", Icon = "trophy_icons/trophy_north" },  -- 2: level 9, bronze_shell
   { Name = "trophy_gale", Description = "TROPHY_BRONZE_ANCHOR_DESC", Image = "trophy_gale", Icon = "trophy_icons/trophy_gale" },  -- 3: level 12, bronze_anchor
   { Name = "trophy_breeze", Description = "TROPHY_BRONZE_BELL_DESC", Image = "trophy_breeze", Icon = "trophy_icons/trophy_breeze" },  -- 4: level 15, bronze_bell
   { Name = "trophy_jetty", Description = "TROPHY_BRONZE_STAR_DESC", Image = "trophy_jetty", Icon = "trophy_icons/trophy_jetty" },  -- 5: level 18, bronze_star
   { Name = "trophy_tide", Description = "TROPHY_BRONZE_FISH_DESC", Image = "trophy_tide", Icon = "trophy_icons/trophy_tide" },  -- 6: level 21, bronze_fish
   { Name = "trophy_mist", Description = "TROPHY_BRONZE_KEY_DESC", Image = "trophy_mist", Icon = "trophy_icons/trophy_mist" },  -- 7: level 24, bronze_key
   { Name = "trophy_foam", Description = "TROPHY_SILVER_CUP_DESC", Image = "trophy_foam", Icon = "trophy_icons/trophy_foam" },  -- 8: level 27, silver_cup
   { Name = "trophy_shoal", Description = "TROPHY_SILVER_MEDAL_DESC", Image = "trophy_shoal", Icon = "trophy_icons/trophy_shoal" },  -- 9: level 30, silver_medal
   { Name = "trophy_east", Description = "TROPHY_SILVER_SHIELD_DESC", Image = "trophy_east", Icon = "trophy_icons/trophy_east" },  -- 10: level 33, silver_shield
   { Name = "trophy_south", Description = "TROPHY_SILVER_LANTERN_DESC", Image = "trophy_south", Icon = "trophy_icons/trophy_south" },  -- 11: level 36, silver_lantern
   { Name = "trophy_squall", Description = "TROPHY_SILVER_ANCHOR_DESC", Image = "trophy_squall", Icon = "trophy_icons/trophy_squall" },  -- 12: level 39, silver_anchor
   { Name = "trophy_dawn", Description = "TROPHY_SILVER_WHEEL_DESC", Image = "trophy_dawn", Icon = "trophy_icons/trophy_dawn" },  -- 13: level 42, silver_wheel
   { Name = "trophy_noon", Description = "TROPHY_SILVER_LIGHTHOUSE_DESC", Image = "trophy_noon", Icon = "trophy_icons/trophy_noon" },  -- 14: level 45, silver_lighthouse
   { Name = "trophy_cove", Description = "TROPHY_SILVER_STAR_DESC", Image = "trophy_cove", Icon = "trophy_icons/trophy_cove" },  -- 15: level 48, silver_star
   { Name = "trophy_calm", Description = "TROPHY_GOLD_CUP_DESC", Image = "trophy_calm", Icon = "trophy_icons/trophy_calm" },  -- 16: level 51, gold_cup
   { Name = "trophy_ebb", Description = "TROPHY_GOLD_MEDAL_DESC", Image = "trophy_ebb", Icon = "trophy_icons/trophy_ebb" },  -- 17: level 54, gold_medal
   { Name = "trophy_pier", Description = "TROPHY_GOLD_SHELL_DESC", Image = "trophy_pier", Icon = "trophy_icons/trophy_pier" },  -- 18: level 57, gold_shell
   { Name = "trophy_gull", Description = "TROPHY_GOLD_BELL_DESC", Image = "trophy_gull", Icon = "trophy_icons/trophy_gull" },  -- 19: level 60, gold_bell
   { Name = "trophy_quay", Description = "TROPHY_GOLD_FISH_DESC", Image = "trophy_quay", Icon = "trophy_icons/trophy_quay" },  -- 20: level 63, gold_fish
   { Name = "trophy_lagoon", Description = "TROPHY_GOLD_KEY_DESC", Image = "trophy_lagoon", Icon = "trophy_icons/trophy_lagoon" },  -- 21: level 66, gold_key
   { Name = "trophy_kelp", Description = "TROPHY_GOLD_LIGHTHOUSE_DESC", Image = "trophy_kelp", Icon = "trophy_icons/trophy_kelp" },  -- 22: level 69, gold_lighthouse
   { Name = "trophy_flood", Description = "TROPHY_GOLD_WHEEL_DESC", Image = "trophy_flood", Icon = "trophy_icons/trophy_flood" },  -- 23: level 72, gold_wheel
   { Name = "trophy_swell", Description = "TROPHY_SHIP_IN_A_BOTTLE_DESC", Image = "trophy_swell", Icon = "trophy_icons/trophy_swell" },  -- 24: level 75, ship_in_a_bottle
   { Name = "trophy_dusk", Description = "TROPHY_GOLDEN_COMPASS_DESC", Image = "trophy_dusk", Icon = "trophy_icons/trophy_dusk" },  -- 25: level 78, golden_compass
   { Name = "trophy_spray", Description = "TROPHY_GOLDEN_GLOBE_DESC", Image = "trophy_spray", Icon = "trophy_icons/trophy_spray" },  -- 26: level 81, golden_globe
   { Name = "trophy_dune", Description = "TROPHY_HARBOUR_CROWN_DESC", Image = "trophy_dune", Icon = "trophy_icons/trophy_dune" },  -- 27: level 84, harbour_crown
   { Name = "trophy_reef", Description = "TROPHY_GRAND_CUP_DESC", Image = "trophy_reef", Icon = "trophy_icons/trophy_reef" },  -- 28: level 87, grand_cup
}
