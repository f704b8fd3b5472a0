-- Sample high scores shown by the gallery screen, in no particular order: the screen sorts them.
HighScores = {
   { Name = "Mira", Score = 8450 },
   { Name = "Tobias", Score = 6120 },
   { Name = "Lena", Score = 9310 },
   { Name = "Oskar", Score = 4075 },
   { Name = "Juna", Score = 7790 },
   { Name = "Pablo", Score = 5530 },
   { Name = "Greta", Score = 9880 },
   { Name = "Ines", Score = 3340 },
   { Name = "Ravi", Score = 7025 },
   { Name = "Nele", Score = 2890 },
   { Name = "Hugo", Score = 6120 },
   { Name = "Selma", Score = 5005 },
}
