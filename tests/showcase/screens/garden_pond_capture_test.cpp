// The garden's pond captures only the part of its texture that its water samples, and leaves out
// the quads of ground around the oval: the frame is the one the whole capture gives, ripples,
// rain and all. Run twice from the same start: once as the garden draws it, once with the whole
// capture.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "showcase/garden_screen.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"

namespace {

class GardenPondCapture : public harness::ShowcaseFrames {
protected:
    // The garden from a fresh start, its pond's capture as asked; rain and clicks ripple the
    // pond, one of them right against its rim. The last frame, or an empty picture.
    vt_test::Picture Ripple(bool drawn_part_only, int* indices) {
        StartProgram();
        util::MersenneTwister::GetInstance().Seed(4321u);
        GoTo("garden");
        auto* garden = dynamic_cast<showcase::GardenState*>(Flow()->GetState("garden"));
        if (!garden || !garden->GetPond()) return vt_test::Picture();
        EXPECT_TRUE(garden->GetPond()->GetCaptureDrawnPartOnly());
        garden->GetPond()->SetCaptureDrawnPartOnly(drawn_part_only);
        before_ = Shot();
        for (const auto& p : {std::pair<int, int>{300, 600}, {60, 600}, {520, 700}}) {
            ClickAt(p.first, p.second, 0);
            EXPECT_TRUE(RunFrames(20));
        }
        *indices = garden->GetPond()->GetDrawnIndexCount();
        vt_test::Picture frame = Shot();
        StopProgram();
        return frame;
    }
    // Pixels of the rectangle whose colour differs at all.
    static int Differing(const vt_test::Picture& a, const vt_test::Picture& b, int x0 = 0,
                         int y0 = 0, int x1 = 1024, int y1 = 768) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int i = 0; i < 3; ++i)
                    if (vt_test::Channel(a.At(x, y), i) != vt_test::Channel(b.At(x, y), i)) {
                        ++n;
                        break;
                    }
        return n;
    }
    vt_test::Picture before_;
};

TEST_F(GardenPondCapture, ThePartTheWaterSamplesGivesTheWholeCapturesFrame) {
    int part_indices = 0, whole_indices = 0;
    const vt_test::Picture part = Ripple(true, &part_indices);
    const vt_test::Picture whole = Ripple(false, &whole_indices);
    ASSERT_FALSE(part.argb.empty());
    ASSERT_FALSE(whole.argb.empty());
    // The oval's corners are ground: their quads are not drawn (77 x 39 quads in the window).
    EXPECT_EQ(part_indices, whole_indices);
    EXPECT_LT(part_indices, 77 * 39 * 6 * 4 / 5);
    // Left of the flag and Pip (whose motion carries over from the first program in the
    // process): the pond and all around it, not a pixel changed.
    EXPECT_EQ(Differing(part, whole, 0, 0, 660, 768), 0);
    // The pond (40-560 x 466-736) did ripple.
    EXPECT_GT(Differing(before_, part, 40, 466, 560, 736), 5000);
}

}  // namespace
