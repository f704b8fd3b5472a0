-- Named sprites of the UI art. The images are drawn by tools/demoart (demoart --ui data/ui_img).
Sprites = {
   { Name = "ButtonOff", ImageFile = "ui_img/button_off.png", SpriteC = 1 },
   { Name = "ButtonOver", ImageFile = "ui_img/button_over.png", SpriteC = 1 },
   { Name = "ButtonDown", ImageFile = "ui_img/button_down.png", SpriteC = 1 },
   -- Eight 32 x 32 frames side by side.
   { Name = "Sparkle", ImageFile = "ui_img/sparkle.png", SpriteC = 8, FrameTime = 12 },
   -- Four 64 x 64 frames of a turning coin.
   { Name = "Coin", ImageFile = "ui_img/coin.png", SpriteC = 4, FrameTime = 10 },
   { Name = "Heart", ImageFile = "ui_img/heart.png", SpriteC = 1 },
   { Name = "Backdrop", ImageFile = "ui_img/backdrop.png", SpriteC = 1, Force = true },
}
