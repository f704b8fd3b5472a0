-- The boards of the counterfeit games, 1024 x 1024 (the top 768 rows are seen): drawn by
-- tools/placeart. Both games of a place share its board.
Sprites = {
   { Name = "cf_market_bg", ImageFile = "counterfeit/market/board.jpg", SpriteC = 1 },
   { Name = "cf001_bg", ImageFile = "counterfeit/market/board.jpg", SpriteC = 1 },
}
