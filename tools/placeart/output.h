// Writing the tool's files: text through a temporary file, folders made on the way, numbers in
// the C locale whatever the user's locale.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace placeart {

// Writes `text` to `path` (its folder made when missing); false, with a message, when it cannot.
bool WriteText(const std::string& path, const std::string& text);
// The same for pictures (PNG, or JPEG at quality 88), making the folder first.
bool SavePng(const std::string& path, const Image& img);
bool SaveJpg(const std::string& path, const Image& img);
// A number with six decimals, as the engine's Lua writer puts it.
std::string Num6(double v);

// A spawn point: screen units and the rotation an item on it takes.
struct SpawnPoint {
    float x, y, rot;
};
// A spawn layout file (root table OXRLayout, its points under Layout) in the engine's Lua
// writer's form: three spaces per level, one field a line, six decimals.
std::string LayoutLua(const std::string& comment, const std::vector<SpawnPoint>& points);

}  // namespace placeart
