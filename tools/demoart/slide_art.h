// The art of the sliding puzzles in the keeper's house: the lighthouse's painted window cut into
// fifteen tiles, and the fishing net's floats cut into rows.
#pragma once

#include <string>

namespace demoart {

// Writes under `data` (the game's data folder) keeper/puzzles/window_slide/ (bg.jpg, the frame
// around the window, and tile_<column>_<row>.png, 110 px squares of the 4 x 4 window without
// its bottom right tile) and keeper/puzzles/net_rows/ (bg.jpg, the jetty, and
// float_<column>_<row>.png, 100 px squares of five floats, each cut into three rows); false
// when a file could not be written.
bool DrawSlideArt(const std::string& data);

}  // namespace demoart
