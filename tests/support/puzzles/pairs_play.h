// Plays an open pair-collection minigame to its win with injected clicks on the program's frame
// loop.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace hom {
class HOMPairMinigame;
struct HOMPairEntry;
}  // namespace hom

namespace puzzleplay {

// The pair game of the open minigame popup of that record; null when none is open.
hom::HOMPairMinigame* OpenPairs(const std::string& record);

// A click on the middle of a dealt picture, then two frames.
void ClickPicture(harness::ProgramFrames& program, const hom::HOMPairEntry& entry);

// Plays the open minigame `record` to its win by injected mouse input through the program's
// frame loop, as a player would; false when it could not.
bool SolvePairs(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
