// The places further out: the music hall, the observatory, smugglers' cove, the lighthouse and
// the festival square.
#include "kit.h"
#include "place.h"
#include "shapes.h"

namespace placeart {

std::vector<Place> FarPlaces() { return {}; }

}  // namespace placeart
