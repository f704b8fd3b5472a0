// A contact sheet of the object library: each thing at room scale, then at board scale beside
// its counterfeits, for looking at the drawings.
#pragma once

#include <string>

namespace placeart {

// Writes the sheet of every thing (or of one set) as a PNG; false when it cannot.
bool WriteSheet(const std::string& path, const std::string& set);

}  // namespace placeart
