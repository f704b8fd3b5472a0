-- The cellar under the keeper's house.
Layers = {
   { Name = "cellar_bg", Image = "cellar_bg.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "cellar_door", Image = "cellar_door.png", X = 120, Y = 220, Width = 200, Height = 320, LayerID = 50 },
   { Name = "wick", Image = "wick.png", X = 520, Y = 560, Width = 30, Height = 70, LayerID = 20 },
   { Name = "hermit_crab", Image = "crab.png", X = 400, Y = 650, Width = 60, Height = 34, LayerID = 10 },
   { Name = "crab", Image = "crab.png", X = 700, Y = 620, Width = 90, Height = 50, LayerID = 10 },
   -- The chapter: the nets and the knot board on the walls, the flag locker beside the door,
   -- the stairs up to the kitchen and a crab that scuttles about.
   { Name = "fishing_net", Image = "fishing_net.png", X = 370, Y = 90, Width = 240, Height = 170, LayerID = 60 },
   { Name = "knot_board", Image = "knot_board.png", X = 700, Y = 200, Width = 150, Height = 120, LayerID = 60 },
   { Name = "flag_locker", Image = "flag_locker.png", X = 470, Y = 300, Width = 130, Height = 120, LayerID = 55 },
   { Name = "cellar_stairs", Image = "cellar_stairs.png", X = 850, Y = 150, Width = 160, Height = 300, LayerID = 60 },
   { Name = "scuttler[critter:keeper/shore_crab.png]", X = 300, Y = 600, Width = 54, Height = 30, LayerID = 20 },
   { Name = "matches", Image = "matches.png", X = 590, Y = 618, Width = 70, Height = 44, LayerID = 10 },
}
