-- The pictures of the game's effects by name (loaded when first drawn): the star the pointer's
-- click and trail and the finds' bursts are made of.
Sprites = {
   { Name = "fx_star", ImageFile = "fx/star.png", SpriteC = 1 },
   -- the soft disc new groups of the particle editor start with
   { Name = "fx_soft", ImageFile = "effects/default_part.png", SpriteC = 1 },
}
