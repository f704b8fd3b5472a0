// The campaign's map: the harbour town on its bay, the headland with the lighthouse and the
// country round it, painted with a small landmark for each of the fifteen places, and the
// sprite set that names it and the places' centre pictures for the map screen.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace placeart {

struct MapSpot {
    const char* code;
    int x, y;  // where the place's sign sits on the map, screen pixels (its centre)
};

// The places' sign positions, in map order (the map's "Dot1".."Dot15").
const std::vector<MapSpot>& MapSpots();
// The painted map, 1024 x 768.
Image PaintMap();
// Writes ui_img/map/harbour_map.jpg and backgrounds/sprites.lua (the map as "ui_map_harbour",
// each place's centre picture as "ui_center_<code>").
bool WriteMap(const std::string& data);

}  // namespace placeart
