// Contact sheets of the campaign as the game's files hold it: for every place of infos/map.lua
// one PNG with its map sign and slot-menu picture, its room, its first find-the-difference
// level, its jigsaw (the pieces on their start points, and finished) and the first round of
// both counterfeit games, each screen put together from the level files, layouts and pictures
// on disk the way the game lays them out.
#pragma once

#include <string>
#include <vector>

namespace placeart {

// Writes <out>/<code>_contact.png for each place (only those of `only` when it is not empty);
// false when a file the screens need is missing or a sheet cannot be written (each missing
// file is named on stderr).
bool WriteContactSheets(const std::string& data, const std::string& out,
                        const std::vector<std::string>& only);

}  // namespace placeart
