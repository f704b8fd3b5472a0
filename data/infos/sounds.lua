-- Sounds of the sound events, per owner (Type item, room, minigame or event).
Sounds = {
   { Name = "kitchen_clutter", Type = "minigame", OnCorrect = "sting_win", OnCorrect_Type = "sting" },
}
