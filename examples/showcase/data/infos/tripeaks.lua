-- The tri-peaks card games: the board file, the card pictures and where deck and piles lie
-- (anchors of half a card; the deck counted from the right and bottom edges of the board, the
-- piles from its left and bottom edges). Sprites names the sprites file of the card faces.
Tripeaks = {
   -- Cards with Tobin the fisherman on the harbour wall: three peaks, three piles.
   { Name = "harbour_cards", Round = 1, File = "keeper/puzzles/harbour_cards/board.lua",
     Sprites = "keeper/puzzles/harbour_cards/cards.lua", Layer = -1, DeckC = 1, PileC = 3,
     CardBack = "keeper/puzzles/harbour_cards/card_back.png", CardFace = "HC_FACE_",
     CardShadow = "keeper/puzzles/harbour_cards/card_shadow.png",
     CardSelection = "keeper/puzzles/harbour_cards/card_select.png", ShadowX = 4, ShadowY = 6,
     DeckOffsetX = 18, DeckOffsetY = 4, PileOffsetX = 12, PileOffsetY = 4, PileSpacing = 2 },
}
