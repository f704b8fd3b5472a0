// Plays an open drop puzzle ("colordrop") to its win as a player would.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace puzzleplay {

// Plays the open minigame `record` to its win by injected mouse input through the program's
// frame loop: for every target that is not yet right, a click on a source of its key, then on
// the target; then frames until the puzzle has closed. False when it could not.
bool SolveDrop(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
