Waypoints = 
{ 
   { 
      Pos = { 0.380000, 0.420000 },
      Type = 0,
      Rot = 0.000000,
      Layer = 20,
      Alignment = 1,
   }, 
   { 
      Pos = { 0.460000, 0.420000 },
      Type = 0,
      Rot = 0.000000,
      Layer = 20,
      Alignment = 1,
   }, 
   { 
      Pos = { 0.540000, 0.420000 },
      Type = 0,
      Rot = 0.000000,
      Layer = 20,
      Alignment = 1,
   }, 
   { 
      Pos = { 0.620000, 0.420000 },
      Type = 0,
      Rot = 0.000000,
      Layer = 20,
      Alignment = 1,
   }, 
   { 
      Pos = { 0.450000, 0.700000 },
      Type = 1,
      Rot = -8.000000,
      Layer = 10,
      Alignment = 0,
   }, 
   { 
      Pos = { 0.560000, 0.700000 },
      Type = 1,
      Rot = 6.000000,
      Layer = 10,
      Alignment = 0,
   }, 
}

