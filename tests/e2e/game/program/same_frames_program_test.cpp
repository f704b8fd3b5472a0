// The game's menu and shop at rest are shown again without being drawn while nothing on them
// changes: pixel for pixel the frames drawn every time, and a frame that changed (the button
// under the pointer lit) is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "platform/switches.h"
#include "render/dx8_graphics.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"

namespace same_frames_program {

class SameFramesProgram : public gamekit::SwitchRuns {
protected:
    static uint32_t ShownAgain() {
        return Dx8Graphics::GetInstance()->GetD3DDevice()->GetFramesShownAgain();
    }
};

TEST_F(SameFramesProgram, TheMenuAndTheShopLookTheSameAndAChangedFrameIsDrawn) {
    // The first run of the process only warms up; the second (every frame drawn) and third
    // (unchanged frames shown again) are compared. One player throughout, kept by the save.
    enum { kRest, kLit, kShop, kShots };
    const char* const names[kShots] = {"the menu at rest", "a button lit", "the shop"};
    vt_test::Picture shots[3][kShots];
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(
            StartRun(platform::switches::name::kGlSameFrames, run == 2 ? "1" : "0", run));
        ASSERT_NO_FATAL_FAILURE(GoTo("menu"));
        ASSERT_TRUE(RunFrames(10));
        const uint32_t before = ShownAgain();
        ASSERT_TRUE(RunFrames(10));
        const uint32_t atRest = ShownAgain() - before;
        shots[run][kRest] = Shot();
        int x = 0, y = 0;
        ASSERT_NO_FATAL_FAILURE(CentreOf("PLAY", x, y));
        ASSERT_NO_FATAL_FAILURE(Move(x, y));
        ASSERT_TRUE(RunFrames(10));
        shots[run][kLit] = Shot();
        // At rest, nearly every frame is the last one's; the frame that lit the button is not.
        const vt_test::PictureDiff lit =
            vt_test::ComparePictures(shots[run][kLit], shots[run][kRest], 0);
        EXPECT_GT(lit.differing, 0);
        if (run == 2) {
            EXPECT_GE(atRest, 8u);
        } else {
            EXPECT_EQ(atRest, 0u);
        }
        ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
        ASSERT_TRUE(RunFrames(10));
        shots[run][kShop] = Shot();
    }
    for (int i = 0; i < kShots; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(vt_test::SamePixels(shots[2][i], shots[1][i]));
    }
}

}  // namespace same_frames_program
