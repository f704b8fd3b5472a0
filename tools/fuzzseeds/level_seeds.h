// Seeds of the game's level files (spawn layouts, jigsaw and find-the-differences levels) and of
// the files the editors save (particles, background scenes, waypoint layouts), from the demo data.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace fuzzseeds {

// A Lua table file cut after its last whole row that ends before `limit` bytes, its table
// closed: the long tables would make every run of a text target slow.
std::string CutTable(const std::filesystem::path& file, size_t limit);

// game_levels: per kind (layouts, jigsaw, differences) demo files behind the byte that hands
// them to the reader as they stand, and short inputs of made rows. False when one is missing.
bool LevelSeeds(const std::filesystem::path& data, const std::filesystem::path& out);
// editor_files: per kind (particles, scene, waypoints) the demo's files behind their kind's
// byte. False when one is missing.
bool EditorFileSeeds(const std::filesystem::path& data, const std::filesystem::path& out);

}  // namespace fuzzseeds
