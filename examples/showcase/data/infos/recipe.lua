-- Recipes: up to five ingredients (Item1 upward to the first empty one) and what they make.
Recipe = {
   { Name = "lamp_repair", Item1 = "wick", Item2 = "oil_can", Item3 = "matches", Result = "great_lamp" },
   { Name = "lamp_repair", Item1 = "lens", Item2 = "wick", Result = "great_lamp" },
}
