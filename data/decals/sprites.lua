-- The decals every screen may lay over its art, loaded at start-up with their images: the
-- sparkle the shop and the map scatter over things worth a look.
Sprites = {
   { Name = "spr_sparkle_001", ImageFile = "fx/star.png", SpriteC = 1 },
}
