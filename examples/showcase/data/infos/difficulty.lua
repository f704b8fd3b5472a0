-- The share of a hidden-object list's items taken from each item class (the item record's
-- Difficulty), per player level. Even shares: every class as likely as the others.
Difficulty = {
   { Difficulty = "easy", easy = 1, medium = 1, hard = 1 },
   { Difficulty = "medium", easy = 1, medium = 1, hard = 1 },
   { Difficulty = "hard", easy = 1, medium = 1, hard = 1 },
   { Difficulty = "insane", easy = 1, medium = 1, hard = 1 },
}
