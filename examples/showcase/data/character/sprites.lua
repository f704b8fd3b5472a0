-- The frames of the cutscene characters (scene/*.png, drawn by demoart --scene). A frame that
-- shows a sprite lasts one cycle of it, so FrameTime (frames per second) sets how long: a
-- one-frame sprite at 1 lasts a second, at 8 an eighth of one. Loaded by the game's set-up;
-- the character loader skips this file.
Sprites = {
   { Name = "MiraStand", ImageFile = "scene/mira_stand.png", SpriteC = 1, FrameTime = 1 },
   { Name = "MiraStepA", ImageFile = "scene/mira_step_a.png", SpriteC = 1, FrameTime = 5 },
   { Name = "MiraStepB", ImageFile = "scene/mira_step_b.png", SpriteC = 1, FrameTime = 5 },
   { Name = "MiraFace", ImageFile = "scene/mira_face.png", SpriteC = 1, FrameTime = 1 },
   { Name = "MiraBlink", ImageFile = "scene/mira_blink.png", SpriteC = 1, FrameTime = 8 },
   -- Two heads side by side: mouth closed, mouth open.
   { Name = "MiraTalk", ImageFile = "scene/mira_talk.png", SpriteC = 2, FrameTime = 6 },
   { Name = "TobinStand", ImageFile = "scene/tobin_stand.png", SpriteC = 1, FrameTime = 1 },
   { Name = "TobinStepA", ImageFile = "scene/tobin_step_a.png", SpriteC = 1, FrameTime = 4 },
   { Name = "TobinStepB", ImageFile = "scene/tobin_step_b.png", SpriteC = 1, FrameTime = 4 },
   { Name = "TobinFace", ImageFile = "scene/tobin_face.png", SpriteC = 1, FrameTime = 1 },
   { Name = "TobinBlink", ImageFile = "scene/tobin_blink.png", SpriteC = 1, FrameTime = 8 },
   { Name = "TobinTalk", ImageFile = "scene/tobin_talk.png", SpriteC = 2, FrameTime = 5 },
}
