// A place's pictures for the map: its sign (ui_img/ui_citysign_<code>.png, shown over the
// radial menu) and its centre picture (the sprite "ui_center_<code>", a round view of the place).
#pragma once

#include <string>

#include "place.h"

namespace placeart {

// A wooden plaque in the place's colours with its emblem thing.
Image Sign(const Place& place);
// A round window on the place's room with a honey rim (alpha outside the circle).
Image Centre(const Place& place, const Image& room);
// Writes ui_img/ui_citysign_<code>.png and ui_img/centers/center_<code>.png.
bool WriteSign(const Place& place, const Image& room, const std::string& data);

}  // namespace placeart
