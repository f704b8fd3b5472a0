Waypoints = 
{ 
   { 
      Pos = { 0.500000, 0.250000 },
      Type = 0,
      Rot = 0.000000,
      Layer = 5,
      Alignment = 0,
   }, 
   { 
      Pos = { 0.650000, 0.400000 },
      Type = 0,
      Rot = 45.000000,
      Layer = 5,
      Alignment = 0,
   }, 
   { 
      Pos = { 0.500000, 0.550000 },
      Type = 0,
      Rot = 90.000000,
      Layer = 5,
      Alignment = 0,
   }, 
   { 
      Pos = { 0.350000, 0.400000 },
      Type = 0,
      Rot = 135.000000,
      Layer = 5,
      Alignment = 0,
   }, 
}

