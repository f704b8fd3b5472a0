// The program's frame loop, window and injected pointer for the puzzle solvers, which are free
// functions given the test's harness::ProgramFrames: its protected members reached through
// member pointers taken in this derived class.
#pragma once

#include "support/program_frames.h"

namespace puzzleplay {

class ProgramAccess : public harness::ProgramFrames {
public:
    // `n` frames of the fixed step; a fatal failure when the program ended.
    static void Step(harness::ProgramFrames& program, int n) {
        ASSERT_TRUE((program.*(&ProgramAccess::RunFrames))(n, harness::ShellEnvironment::kStep));
    }
    static SDL_Window* Window(harness::ProgramFrames& program) {
        return program.*(&ProgramAccess::sdl_);
    }
    // A left click at a pixel of the game view.
    static void LeftClick(harness::ProgramFrames& program, int x, int y) {
        ASSERT_TRUE(harness::PushPointer(Window(program), x, y, SDL_BUTTON_LEFT));
    }
    // A right click at a pixel of the game view.
    static void RightClick(harness::ProgramFrames& program, int x, int y) {
        ASSERT_TRUE(harness::PushPointer(Window(program), x, y, SDL_BUTTON_RIGHT));
    }
    // The pointer to a pixel of the game view.
    static void MovePointer(harness::ProgramFrames& program, int x, int y) {
        (program.*(&ProgramAccess::Move))(x, y);
    }
};

}  // namespace puzzleplay
