-- The map screen's pictures: drawn by tools/placeart. ui_map_harbour is the map, ui_center_<code>
-- each place's round picture in the middle of its radial menu.
Sprites = {
   { Name = "ui_map_harbour", ImageFile = "ui_img/map/harbour_map.jpg", SpriteC = 1 },
   { Name = "ui_center_market", ImageFile = "ui_img/centers/center_market.png", SpriteC = 1 },
   { Name = "ui_center_wharf", ImageFile = "ui_img/centers/center_wharf.png", SpriteC = 1 },
   { Name = "ui_center_bakery", ImageFile = "ui_img/centers/center_bakery.png", SpriteC = 1 },
   { Name = "ui_center_library", ImageFile = "ui_img/centers/center_library.png", SpriteC = 1 },
   { Name = "ui_center_garden", ImageFile = "ui_img/centers/center_garden.png", SpriteC = 1 },
   { Name = "ui_center_boatyard", ImageFile = "ui_img/centers/center_boatyard.png", SpriteC = 1 },
   { Name = "ui_center_teahouse", ImageFile = "ui_img/centers/center_teahouse.png", SpriteC = 1 },
   { Name = "ui_center_clocktower", ImageFile = "ui_img/centers/center_clocktower.png", SpriteC = 1 },
   { Name = "ui_center_orchard", ImageFile = "ui_img/centers/center_orchard.png", SpriteC = 1 },
   { Name = "ui_center_inn", ImageFile = "ui_img/centers/center_inn.png", SpriteC = 1 },
   { Name = "ui_center_musichall", ImageFile = "ui_img/centers/center_musichall.png", SpriteC = 1 },
   { Name = "ui_center_observatory", ImageFile = "ui_img/centers/center_observatory.png", SpriteC = 1 },
   { Name = "ui_center_cove", ImageFile = "ui_img/centers/center_cove.png", SpriteC = 1 },
   { Name = "ui_center_lighthouse", ImageFile = "ui_img/centers/center_lighthouse.png", SpriteC = 1 },
   { Name = "ui_center_festival", ImageFile = "ui_img/centers/center_festival.png", SpriteC = 1 },
}
