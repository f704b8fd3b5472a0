-- The shop's "more games" popup: other games of the makers, each a picture that opens its web
-- page in the player's browser. Every entry is
--   { Image = "<picture>", URL = "https://...", Description = "<text>",
--     Pos = { x, y }, Size = { w, h } }   -- pixels of the 1024 x 768 screen
-- Only http:// and https:// addresses are opened; at most ten entries are shown. The
-- project publishes no pages of its own yet, so the list is empty and the shop hides its
-- "more games" button.
URLs = {
}
