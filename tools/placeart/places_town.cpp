// The places in town: the boatyard, the tea house, the clock tower, the orchard farm and the
// seaside inn.
#include "kit.h"
#include "place.h"
#include "shapes.h"

namespace placeart {

std::vector<Place> TownPlaces() { return {}; }

}  // namespace placeart
