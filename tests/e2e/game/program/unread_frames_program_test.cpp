// The game with the frames nobody reads left undrawn (VT_GL_UNREAD_FRAMES=skip) shows the same
// pictures as with every frame drawn: frames read after frames that were not drawn, and a
// screenshot of the screen taken after them, pixel for pixel and byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/random.h"
#include "platform/switches.h"
#include "render/dx8_graphics.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/test_files.h"

namespace unread_frames_program {

class UnreadFramesProgram : public gamekit::SwitchRuns {
protected:
    static uint32_t Draws() {
        return Dx8Graphics::GetInstance()->GetD3DDevice()->GetSubmittedDraws();
    }
};

TEST_F(UnreadFramesProgram, FramesReadAfterUndrawnOnesAreTheFramesDrawnEveryTime) {
    // The first run of the process only warms up; the second (every frame drawn) and the third
    // (frames nobody reads left undrawn) are compared. One player throughout, kept by the save.
    enum { kRest, kLit, kShop, kShots };
    const char* const names[kShots] = {"the menu at rest", "a button lit", "the shop"};
    vt_test::Picture shots[3][kShots];
    std::string screenshot[3];
    uint32_t draws[3] = {};
    const std::string file = env_.SaveFolder() + "unread.bmp";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(
            StartRun(platform::switches::name::kGlUnreadFrames, run == 2 ? "skip" : "draw", run));
        const uint32_t first = Draws();
        ASSERT_NO_FATAL_FAILURE(GoTo("menu"));
        ASSERT_TRUE(RunFrames(20));
        shots[run][kRest] = Shot();
        int x = 0, y = 0;
        ASSERT_NO_FATAL_FAILURE(CentreOf("PLAY", x, y));
        ASSERT_NO_FATAL_FAILURE(Move(x, y));
        ASSERT_TRUE(RunFrames(10));
        shots[run][kLit] = Shot();
        // The screenshot is read from the back buffer in the middle of a frame, after frames
        // that were not drawn.
        ASSERT_TRUE(RunFrames(10));
        GetConsole().Command("TakeScreenshot('unread', false)");
        ASSERT_TRUE(RunFrames(2));
        screenshot[run] = vt_test::ReadFile(file);
        std::remove(file.c_str());
        EXPECT_FALSE(screenshot[run].empty());
        ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
        ASSERT_TRUE(RunFrames(10));
        shots[run][kShop] = Shot();
        draws[run] = Draws() - first;
    }
    for (int i = 0; i < kShots; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(vt_test::SamePixels(shots[2][i], shots[1][i]));
    }
    EXPECT_EQ(screenshot[2], screenshot[1]);
    // Most frames were not drawn.
    EXPECT_LT(draws[2] * 2, draws[1]);
}

}  // namespace unread_frames_program
