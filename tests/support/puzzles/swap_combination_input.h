// What the swap and combination solvers share: the open minigame popup of a record, and
// clicks on room items through the program's window, a frame at a time.
#pragma once

#include <string>

#include "support/program_frames.h"

namespace hom {
class HOMItem;
class HOMMinigame;
}  // namespace hom

namespace puzzleplay {
namespace clicks {

// The running popup's minigame of that record; null while it is not open or not running.
hom::HOMMinigame* RunningMinigame(const std::string& record);
// The live minigame of that record (open, opening or closing); null when there is none.
hom::HOMMinigame* FindMinigame(const std::string& record);
inline bool IsOpen(const std::string& record) { return FindMinigame(record) != nullptr; }

// Input through the program's window, as the tests' own helpers give it.
void MoveTo(harness::ProgramFrames& program, int x, int y);
// A left (or right) click at the centre of the item, in pixels of the game view.
void ClickItem(harness::ProgramFrames& program, const hom::HOMItem& item, bool right = false);

}  // namespace clicks
}  // namespace puzzleplay
