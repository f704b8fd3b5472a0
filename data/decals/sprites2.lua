-- The background editor's decal palette: each entry names the image a placed decal shows.
Sprites = {
   { Name = "scene/boat.png", ImageFile = "scene/boat.png" },
   { Name = "scene/cloud_a.png", ImageFile = "scene/cloud_a.png" },
   { Name = "scene/cloud_b.png", ImageFile = "scene/cloud_b.png" },
   { Name = "scene/cloud_c.png", ImageFile = "scene/cloud_c.png" },
   { Name = "scene/flare.png", ImageFile = "scene/flare.png" },
   { Name = "scene/pennant.png", ImageFile = "scene/pennant.png" },
   { Name = "scene/shimmer.png", ImageFile = "scene/shimmer.png" },
   { Name = "scene/sun_glow.png", ImageFile = "scene/sun_glow.png" },
   { Name = "scene/window_glow.png", ImageFile = "scene/window_glow.png" },
}
