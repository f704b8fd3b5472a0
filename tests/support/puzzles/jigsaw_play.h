// Plays an open jigsaw minigame to its win with injected clicks on the program's frame loop.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace hom {
class HOMJigsawMinigame;
}

namespace puzzleplay {

// The jigsaw of the open minigame popup of that record; null when none is open.
hom::HOMJigsawMinigame* OpenJigsaw(const std::string& record);

// Drags the piece of the jigsaw's `index` to `dx`, `dy` pixels off its home: a click on the
// piece, the pointer moved there, a click to drop it. False when that piece was not the one
// picked up (a piece lying over it is then carried home instead).
bool DragPiece(harness::ProgramFrames& program, const std::string& record, int index, int dx,
               int dy);

// Plays the open minigame `record` to its win by injected mouse input through the program's
// frame loop, as a player would; false when it could not.
bool SolveJigsaw(harness::ProgramFrames& program, const std::string& record);

}  // namespace puzzleplay
