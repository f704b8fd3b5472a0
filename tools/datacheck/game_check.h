// The game's own tables, checked when the data folder has infos/map.lua: the map, the
// minigame rows (modes, slots, unlock levels without gaps, at most fifteen places), every
// level's files and pictures (find-the-difference and jigsaw levels, layouts with enough points,
// counterfeit rounds, rooms with enough things for their goal, item sets, clues, texts), the
// constants, the shop and the trophies. A level that cannot be reached or won is a finding.
#pragma once

#include <memory>
#include <vector>

#include "datacheck/data_files.h"
#include "datacheck/finding.h"

namespace datacheck {

namespace game {
class GameCheck;
}

// Every check of the game's tables, one of each. Each finds its faults alone or in any order;
// this order is that of the room report's lines (--rooms) only.
std::vector<std::unique_ptr<game::GameCheck>> GameChecks();

// Its data files are run through `files`.
std::vector<Finding> CheckGameTables(const Options& options, DataFiles& files);

}  // namespace datacheck
