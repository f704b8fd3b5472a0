// Plays an open selection puzzle ("selection") or simon says ("simonsays") to its win as a
// player would.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace puzzleplay {

// Plays the open minigame `record` to its win by injected mouse input through the program's
// frame loop: each round, clicks take back every wrong pick and select the rest of the answer;
// messages are dismissed. False when it could not.
bool SolveSelection(harness::ProgramFrames& program, const std::string& record);

// The same for simon says: after each demonstration the sequence is clicked in order.
bool SolveSimonSays(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
