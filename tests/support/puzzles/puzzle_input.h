// The input the puzzle solvers give the running program: clicks on room items and on widgets,
// and frames, all through the harness's window events and frame loop.
#pragma once

#include <functional>
#include <string>

#include "support/program_frames.h"

namespace hom {
class HOMItem;
class HOMMinigame;
struct HOM_MINIGAME_DATA;
}  // namespace hom

namespace puzzleplay {

// A left click at the centre of a room item of the open minigame, then `frames` frames.
void ClickItem(harness::ProgramFrames& program, const hom::HOMItem* item, int frames = 2);
void ClickAt(harness::ProgramFrames& program, int x, int y, int frames = 2);
void RunFrames(harness::ProgramFrames& program, int n);
// Frames until the condition holds; false after `max` frames.
bool RunUntil(harness::ProgramFrames& program, const std::function<bool()>& done, int max);
// The open minigame of the record (the top one of that name), else null.
hom::HOMMinigame* OpenMinigame(const std::string& record);
// Dismisses a message prompt that shows (a click on its button); true when there was one.
bool DismissPrompt(harness::ProgramFrames& program);
// Frames (dismissing any message) until the minigame `record` has closed; false when it did not
// close within `max` frames or closed before it was won or `solved` held for it (the win and
// the close can fall in one frame).
bool FinishWon(harness::ProgramFrames& program, const std::string& record, int max,
               const std::function<bool(hom::HOMMinigame*)>& solved);

}  // namespace puzzleplay
