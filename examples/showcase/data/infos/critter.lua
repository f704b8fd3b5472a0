-- Creatures of the rooms.
Critter = {
   { Name = "cellar_crab", MoveTime = 3, AlignPath = true },
   { Name = "window_gull", IsBiped = true, IdleAnim = "bird", MoveIdle = true, MoveTime = 6 },
   -- the crab on the shore: its image is its name
   { Name = "keeper/shore_crab.png", MoveIdle = true, MoveTime = 4 },
}
