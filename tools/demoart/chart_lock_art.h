// The art of two puzzles of the keeper's house: the sea chart cut into six pieces on its shelf
// board (keeper/puzzles/chart_shelf) and the brass dial lock of the lamp-room door
// (keeper/puzzles/lamp_lock).
#pragma once

#include <string>

namespace demoart {

// Writes under `data` keeper/puzzles/chart_shelf/board.png and chart_piece_1..6.png (160 px
// squares of a 480 x 320 chart, left to right, top row first) and keeper/puzzles/lamp_lock/
// plate.png and dial.png; false when a file could not be written.
bool DrawChartLockArt(const std::string& data);

}  // namespace demoart
