// The art of the keeper's signal puzzles: the flag board (white flags the paint tints, pots of
// paint and their pointer icons), the knot board (six knots and the keeper's book showing the
// two to pick) and the lamp wall (four signal lamps).
#pragma once

#include <string>

namespace demoart {

// Writes under `data` keeper/puzzles/flag_colours/*.png, keeper/puzzles/knot_board/*.png,
// keeper/puzzles/signal_lamps/*.png and keeper/icons/ICON_pot_<colour>_sm.png; false when a
// file could not be written.
bool DrawSignalArt(const std::string& data);

}  // namespace demoart
