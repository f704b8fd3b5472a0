// The art of the demo rooms: the lighthouse keeper's kitchen on the harbour, its backdrop and
// the things lying about it.
#pragma once

#include <string>

namespace demoart {

// Writes under `data` (the game's data folder) keeper/kitchen_bg.jpg with the kitchen's things
// (cupboard, table, kettle, oil_can, matches, shell, window_glow .png), the backdrops
// study_bg.jpg, cellar_bg.jpg and lamp_room_bg.jpg and the other rooms' things (logbook,
// brass_key, sea_chart, cellar_door, wick, crab, great_lamp, lens, pantry_key, sea_chest .png)
// and the inventory icons (DrawItemIcons); false when a file could not be written.
bool DrawRoomArt(const std::string& data);
// keeper/icons/ICON_<item>_sm.png (56 px) and ICON_<item>_lg.png (88 px) of the things that go
// into the inventory, each the thing's own art scaled into the square.
bool DrawItemIcons(const std::string& data);

}  // namespace demoart
