-- Gulls over the shore: three of them rest on the sky's waypoints and glide from one to
-- another, bobbing on the wind and leaving faint trails; flying they raise their wings (the
-- sprite-set entries ShoreGull and ShoreGull_fly of keeper/icons.lua).
gulls = {
   Layout = "shore_gulls",
   Image = "ShoreGull",
   IdlePostcat = "_fly",
   Type = "sprite",
   MoveSpeed = 70,
   BobSpeed = 120,
   BobAmplitude = 6,
   IdleTime = 2.5,
   TrailTime = 0.12,
   TrailDuration = 0.5,
   TrailTransparency = 0.35,
   TrailCount = 5,
   ObjectCount = 3,
   ClickThru = true,
}
