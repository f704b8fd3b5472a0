-- The room the harbour card game is played in: the card table covers it all (the board file
-- brings the harbour backdrop), so it holds no layers of its own.
Layers = {
}
