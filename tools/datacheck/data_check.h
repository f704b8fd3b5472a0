// The data check: reads the hidden-object tables of a data folder with the framework's own table
// classes and reports every name that refers to nothing (an action, item, room, icon, layout,
// sound, effect, hint, item list or minigame) and every item that no room holds and nothing
// gives; then the game's own tables (game_check.h) and the names that share a key
// (key_check.h).
#pragma once

#include <vector>

#include "datacheck/finding.h"

namespace datacheck {

// Every finding, sorted by file, row and field.
std::vector<Finding> CheckData(const Options& options);

}  // namespace datacheck
