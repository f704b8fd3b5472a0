// Seeds of the saved-state readers (the engine's save, the hidden-object profiles, the game's
// save) and of the game's tables.
#pragma once

#include <filesystem>

namespace fuzzseeds {

// The start of a real save (the fuzz target lays its input over a zeroed record): options,
// language, the profile count and the first profile; and the header alone with the flags that
// keep magic, version and checksum as they stand.
bool SaveSeeds(const std::filesystem::path& out);
// The framework's profile chunk: the default store, and two profiles with object states.
bool HomProfileSeeds(const std::filesystem::path& out);

// A save of the game's store with progress in the integers of two profiles, cut to its
// first bytes as in the engine's save seeds, and one of another version of the store whole.
// False when one could not be written.
bool GameSaveSeeds(const std::filesystem::path& out);
// The demo's tables of game_tables (map, minigames, constants, shop, trophies, counterfeit
// rounds, story pages, clues), each behind the byte that hands it to its reader as it stands,
// and short inputs of made rows per table.
bool GameTableSeeds(const std::filesystem::path& data, const std::filesystem::path& out);

}  // namespace fuzzseeds
