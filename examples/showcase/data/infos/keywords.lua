-- Story keywords of the lighthouse: the lamp is mended step by step.
Keywords = {
   { Name = "wick_fitted", Level = 1 },
   { Name = "lamp_filled", Level = 2 },
   { Name = "lamp_lit", Level = 3, Global = true },
}
