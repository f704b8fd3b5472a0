// The card game's art: the cards of the harbour card game (faces of the four suits, back, shadow
// and the selection ring) under keeper/puzzles/harbour_cards/.
#pragma once

#include <string>

namespace demoart {

// Writes under `data` (the game's data folder) keeper/puzzles/harbour_cards/card_back.png,
// card_shadow.png, card_select.png and face_<suit>_<rank>.png (suits 001..004, ranks 001..013);
// false when a file could not be written.
bool DrawCardArt(const std::string& data);

}  // namespace demoart
