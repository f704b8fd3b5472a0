// The art of the demo rooms: the lighthouse keeper's kitchen on the harbour, its backdrop and
// the things lying about it.
#pragma once

#include <string>

namespace demoart {

// Writes keeper/kitchen_bg.jpg, keeper/cupboard.png, table.png, kettle.png, oil_can.png,
// matches.png, shell.png and window_glow.png under `data` (the game's data folder); false when
// a file could not be written.
bool DrawRoomArt(const std::string& data);

}  // namespace demoart
