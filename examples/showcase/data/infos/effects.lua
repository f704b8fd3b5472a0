-- Room effects: particle files shown over items (offsets in pixels).
Effects = {
   { Name = "key_sparkle", Type = "part", File = "effects/sparkle.p2d", Duration = 2 },
   { Name = "hint_glow", Type = "hint", File = "effects/sea_glint.p2d", OffsetY = -8, Duration = 4 },
   { Name = "lamp_smoke", Type = "part_point", File = "effects/smoke.p2d", Items = "great_lamp, wick" },
   { Name = "sea_glints", Type = "part", File = "effects/sea_glint.p2d", Duration = -1 },
   { Name = "starfish_sparkle", Type = "part", File = "effects/sparkle.p2d", Duration = 2.5 },
}
