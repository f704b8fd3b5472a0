// The menu and the shop drawn with blending left off where a draw reads only opaque texels of a
// partly transparent texture (the shop's pictures padded to power-of-two textures, pieces of
// the skin's sheet): pixel for pixel the frames drawn with every such draw blended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "platform/switches.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"

namespace part_opaque_frames {

class PartOpaqueFrames : public gamekit::SwitchRuns {};

TEST_F(PartOpaqueFrames, TheMenuAndTheShopLookTheSameEitherWay) {
    // The first run of the process only warms up; the second (blended) and third are compared.
    // One player throughout (the menu shows the name): made by the first run, kept by the save.
    vt_test::Picture shots[3][2];
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(
            StartRun(platform::switches::name::kGlPartOpaque, run == 2 ? "1" : "0", run));
        ASSERT_NO_FATAL_FAILURE(GoTo("menu"));
        ASSERT_TRUE(RunFrames(10));
        shots[run][0] = Shot();
        ASSERT_NO_FATAL_FAILURE(GoTo("shop"));
        ASSERT_TRUE(RunFrames(10));
        shots[run][1] = Shot();
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "menu" : "shop");
        EXPECT_TRUE(vt_test::SamePixels(shots[2][i], shots[1][i]));
    }
}

}  // namespace part_opaque_frames
