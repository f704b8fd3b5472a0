// The program's frame loop and injected pointer for the puzzle solvers, which are free functions
// given the test's harness::ProgramFrames.
#pragma once

#include "support/program_frames.h"

namespace puzzleplay {

class ProgramAccess : public harness::ProgramFrames {
public:
    static void RunFrames(harness::ProgramFrames& program, int n) {
        (program.*(&ProgramAccess::Frames))(n);
    }
    // A left click at a pixel of the game view.
    static void LeftClick(harness::ProgramFrames& program, int x, int y) {
        (program.*(&ProgramAccess::Click))(x, y);
    }
    // A right click at a pixel of the game view.
    static void RightClick(harness::ProgramFrames& program, int x, int y) {
        SDL_Window* window = program.*(&ProgramAccess::sdl_);
        ASSERT_TRUE(harness::PushPointer(window, x, y, SDL_BUTTON_RIGHT));
    }
    // The pointer to a pixel of the game view.
    static void MovePointer(harness::ProgramFrames& program, int x, int y) {
        (program.*(&ProgramAccess::Move))(x, y);
    }
};

}  // namespace puzzleplay
