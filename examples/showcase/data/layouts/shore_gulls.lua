-- Where the shore's gulls rest and fly to: points of the sky (screen units).
Waypoints = {
   { Pos = { 0.12, 0.12 }, Type = 0, Rot = 0, Layer = 40, Alignment = 0 },
   { Pos = { 0.33, 0.22 }, Type = 0, Rot = 0, Layer = 40, Alignment = 0 },
   { Pos = { 0.52, 0.10 }, Type = 0, Rot = 0, Layer = 40, Alignment = 0 },
   { Pos = { 0.66, 0.26 }, Type = 0, Rot = 0, Layer = 40, Alignment = 0 },
   { Pos = { 0.45, 0.32 }, Type = 0, Rot = 0, Layer = 40, Alignment = 0 },
}
