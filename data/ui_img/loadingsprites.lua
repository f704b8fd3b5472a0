-- Sprites of the loading screen, loaded before anything else of the UI (the other sprites and
-- the skins come while the loading screen shows). Drawn by tools/demoart (demoart --menu, and
-- the harbour by demoart --scene).
Sprites = {
   { Name = "LoadingBackdrop", ImageFile = "scene/harbour.jpg", SpriteC = 1, Force = true },
   { Name = "GameLogo", ImageFile = "ui_img/logo.png", SpriteC = 1, Force = true },
   { Name = "BarEmpty", ImageFile = "ui_img/progress_empty.png", SpriteC = 1, Force = true },
   { Name = "BarFull", ImageFile = "ui_img/progress_full.png", SpriteC = 1, Force = true },
}
