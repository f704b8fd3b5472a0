// A place's hidden-object room on disk: rooms/<code>/<code>.lua (the layer script, images named
// relative to rooms/), rooms/<code>/background.jpg and one PNG per layer.
#pragma once

#include <string>

#include "place.h"

namespace placeart {

// Writes the room under `data` (the game's data folder); false when a file cannot be written.
bool WriteRoom(const Room& room, const std::string& data);

}  // namespace placeart
