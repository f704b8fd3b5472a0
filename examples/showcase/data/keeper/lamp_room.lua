-- The lamp room at the top of the lighthouse: the great lamp hums while it is lit. A band of
-- windows runs all round: the sea (LayerID 100) lies behind the water layer (LayerID 60), the
-- gulls glide over it, and the wall with the window band (LayerID 50) is drawn over them. The
-- wall is opaque but for the panes (x 56-983, y 92-417): the water's rectangle is that band.
Layers = {
   { Name = "lamp_room_bg", Image = "shore_sea.jpg", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "sea[waterfx]", X = 56, Y = 92, Width = 928, Height = 326, LayerID = 60 },
   { Name = "gulls[animsprite]", X = 0, Y = 0, Width = 1024, Height = 300, LayerID = 55 },
   { Name = "lamp_wall", Image = "lamp_room_wall.png", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 50 },
   { Name = "great_lamp", Image = "great_lamp.png", X = 402, Y = 300, Width = 220, Height = 260, LayerID = 20 },
   { Name = "lens", Image = "lens.png", X = 700, Y = 600, Width = 70, Height = 70, LayerID = 10 },
   -- The chapter: the lamp's locked housing, the lens rack, the signal lamps (shown once the lamp
   -- burns) and the stairs down to the study.
   { Name = "lamp_hatch", Image = "lamp_hatch.png", X = 470, Y = 498, Width = 84, Height = 52, LayerID = 15 },
   { Name = "lens_rack", Image = "lens_rack.png", X = 150, Y = 450, Width = 130, Height = 110, LayerID = 30 },
   { Name = "signal_panel", Image = "signal_panel.png", X = 780, Y = 440, Width = 150, Height = 120, LayerID = 30 },
   { Name = "tower_down", Image = "tower_stairs.png", X = 16, Y = 500, Width = 120, Height = 200, LayerID = 30 },
   { Name = "lamp_light", Image = "window_glow.png", X = 352, Y = 250, Width = 320, Height = 300, LayerID = 19 },
   -- The lamp with its wick, then filled (each in the dark lamp's place): the steps are the
   -- room's own, so they hold without keywords.
   { Name = "great_lamp_wicked", Image = "great_lamp.png", X = 402, Y = 300, Width = 220, Height = 260, LayerID = 20 },
   { Name = "great_lamp_filled", Image = "great_lamp.png", X = 402, Y = 300, Width = 220, Height = 260, LayerID = 20 },
   -- The lamp once lit (shown in the dark lamp's place, with its own text).
   { Name = "great_lamp_lit", Image = "great_lamp.png", X = 402, Y = 300, Width = 220, Height = 260, LayerID = 20 },
}
