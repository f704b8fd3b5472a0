// Plays a swap minigame to its win the way a player does.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace puzzleplay {

// Plays the open swap minigame `record` to its win by injected mouse input through the
// program's frame loop: for each home slot in turn it clicks the piece that belongs there and
// then the piece that sits there, and turns pieces upright with right clicks; every round of
// the record is played. False when it could not (the minigame is not open, refuses the clicks,
// or closes without a win).
bool SolveSwap(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
