// Plays a combination minigame to its win the way a player does.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace puzzleplay {

// Plays the open combination minigame `record` to its win by injected mouse input through the
// program's frame loop: it clicks each switch (or, in "combi_switch", each trigger) the number
// of times that brings it to its first variation, waiting for a turning dial to stop; every
// round of the record is played. False when it could not (the minigame is not open, refuses
// the clicks, or closes without a win).
bool SolveCombination(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
