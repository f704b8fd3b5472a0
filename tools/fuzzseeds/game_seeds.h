// Seeds of the game's readers (fuzz/game_save.cpp, fuzz/game_tables.cpp).
#pragma once

#include <filesystem>

namespace fuzzseeds {

// A save of the game's store with progress in the integers of two profiles, cut to its
// first bytes as in the engine's save seeds, and one of another version of the store whole.
// False when one could not be written.
bool GameSaveSeeds(const std::filesystem::path& out);
// The demo's map, minigame and constants files, each behind the byte that hands it to its
// reader as it stands, and short inputs of made rows per table.
bool GameTableSeeds(const std::filesystem::path& data, const std::filesystem::path& out);

}  // namespace fuzzseeds
