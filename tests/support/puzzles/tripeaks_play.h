// Plays the open tri-peaks minigame to its win through injected clicks.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace puzzleplay {

// Plays the open minigame `record` to its win by injected mouse input through the program's
// frame loop (harness::ProgramFrames), as a player would; false when it could not. Each turn it
// plays the longest run of free cards it finds onto the piles (selecting the pile first, then
// clicking the card) and draws from the deck when no card fits.
bool SolveTripeaks(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
