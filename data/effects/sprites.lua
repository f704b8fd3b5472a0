-- The pictures of the game's effects by name (loaded when first drawn): the star the pointer's
-- click and trail and the finds' bursts are made of.
Sprites = {
   { Name = "fx_star", ImageFile = "fx/star.png", SpriteC = 1 },
}
