// Plays the open sliding minigame to its win with the mouse, as a player would: each move is a
// drag (pointer over the piece, button down, pointer to the target, button up) pushed as window
// events through the program's frame loop.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace puzzleplay {

// Plays the open minigame `record` ("pictureslide" or "vertmatchslide") to its win; false when
// it could not (not open, not a sliding game, no way found, or no win after the moves). The
// fifteen-puzzle is solved from the arrangement on the screen by a shortest-path search; rows
// are slid until a column lines up, one column at a time.
bool SolveSlide(harness::ProgramFrames& program, const std::string& record);

// The same moves, stopping once the puzzle is solved and its end delay runs (the solved
// picture is on the screen); SolveSlide then waits for the win.
bool PlaySlide(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
