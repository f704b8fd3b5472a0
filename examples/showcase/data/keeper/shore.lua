-- The shore below the lighthouse. The sea (shore_sea.jpg, LayerID 100) lies behind the water
-- layer (LayerID 60): it is drawn into the water surface, which the pointer stirs; everything
-- in front of the water (the land with the sea clear, clouds, gulls, Pip, Mira, the crab, the
-- starfish) is drawn over it. A boat crosses the sea in a cutscene of the room.
Layers = {
   { Name = "shore_sea", Image = "shore_sea.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "sea[waterfx]", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 60 },
   { Name = "shore_land", Image = "shore_land.png", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 50 },
   { Name = "$shore_sky", X = 0, Y = 0, Width = 1024, Height = 300, LayerID = 45 },
   { Name = "gulls[animsprite]", X = 0, Y = 0, Width = 1024, Height = 300, LayerID = 40 },
   { Name = "glints[effect:sea_glints]", X = 80, Y = 330, Width = 520, Height = 200, LayerID = 35 },
   { Name = "pip[biped:wave]", X = 160, Y = 440, Width = 100, Height = 200, LayerID = 30 },
   { Name = "mira[character:idle]", Image = "mira", X = 730, Y = 400, Width = 120, Height = 240, LayerID = 30 },
   { Name = "crab[critter:keeper/shore_crab.png]", X = 560, Y = 610, Width = 54, Height = 30, LayerID = 20 },
   { Name = "starfish", Image = "starfish.png", X = 380, Y = 600, Width = 60, Height = 60, LayerID = 10 },
   -- Last in the file: its roomitem track looks the starfish up while the room loads.
   { Name = "crossing[cutscene:shore_boat]", X = 0, Y = 300, Width = 1024, Height = 260, LayerID = 55 },
}
