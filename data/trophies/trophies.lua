-- The trophy shelf over the shop (written by tools/shopart). X, Y, ImageWidth and
-- ImageHeight are pixels of the 1024 x 768 screen; the first layer listed is drawn last.
-- A trophy_* layer shows once its trophy is won; a sidecase_* or centercase_* layer shows
-- while that case's chosen item is the number it ends in (000: none bought, so the bare
-- shelves and the crates hold the trophies; the glass fronts of cases 2 and 3 lie over
-- them).
Layers = {
   { Name = "sidecase_glass_002", Image = "sidecase_glass_002.png", X = 12, Y = 114, ImageWidth = 1024, ImageHeight = 512 },
   { Name = "centercase_glass_002", Image = "centercase_glass_002.png", X = 456, Y = 452, ImageWidth = 256, ImageHeight = 256 },
   { Name = "sidecase_glass_003", Image = "sidecase_glass_003.png", X = 12, Y = 114, ImageWidth = 1024, ImageHeight = 512 },
   { Name = "centercase_glass_003", Image = "centercase_glass_003.png", X = 456, Y = 442, ImageWidth = 256, ImageHeight = 256 },
   { Name = "trophy_harbour", Image = "trophy_harbour.png", X = 11, Y = 118, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_west", Image = "trophy_west.png", X = 54, Y = 118, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_north", Image = "trophy_north.png", X = 97, Y = 118, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_gale", Image = "trophy_gale.png", X = 879, Y = 118, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_breeze", Image = "trophy_breeze.png", X = 922, Y = 118, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_jetty", Image = "trophy_jetty.png", X = 965, Y = 118, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_tide", Image = "trophy_tide.png", X = 11, Y = 186, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_mist", Image = "trophy_mist.png", X = 54, Y = 186, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_foam", Image = "trophy_foam.png", X = 97, Y = 186, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_shoal", Image = "trophy_shoal.png", X = 879, Y = 186, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_east", Image = "trophy_east.png", X = 922, Y = 186, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_south", Image = "trophy_south.png", X = 965, Y = 186, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_squall", Image = "trophy_squall.png", X = 11, Y = 254, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_dawn", Image = "trophy_dawn.png", X = 54, Y = 254, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_noon", Image = "trophy_noon.png", X = 97, Y = 254, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_cove", Image = "trophy_cove.png", X = 879, Y = 254, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_calm", Image = "trophy_calm.png", X = 922, Y = 254, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_ebb", Image = "trophy_ebb.png", X = 965, Y = 254, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_pier", Image = "trophy_pier.png", X = 11, Y = 322, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_gull", Image = "trophy_gull.png", X = 54, Y = 322, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_quay", Image = "trophy_quay.png", X = 97, Y = 322, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_lagoon", Image = "trophy_lagoon.png", X = 879, Y = 322, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_kelp", Image = "trophy_kelp.png", X = 922, Y = 322, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_flood", Image = "trophy_flood.png", X = 965, Y = 322, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_swell", Image = "trophy_swell.png", X = 464, Y = 470, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_dusk", Image = "trophy_dusk.png", X = 526, Y = 470, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_spray", Image = "trophy_spray.png", X = 434, Y = 548, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_dune", Image = "trophy_dune.png", X = 495, Y = 548, ImageWidth = 64, ImageHeight = 64 },
   { Name = "trophy_reef", Image = "trophy_reef.png", X = 556, Y = 548, ImageWidth = 64, ImageHeight = 64 },
   { Name = "sidecase_shelves_000", Image = "sidecase_shelves_000.png", X = 10, Y = 176, ImageWidth = 1024, ImageHeight = 256 },
   { Name = "centercase_stand_000", Image = "centercase_stand_000.png", X = 468, Y = 528, ImageWidth = 256, ImageHeight = 256 },
}
