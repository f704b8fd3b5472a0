// The game's loading screen in play (a place's pictures loaded when a level of a new place
// starts): the logo's teal banner reads the tagline, as the menu's and the start's do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/image_compare.h"
#include "support/program_frames.h"
#include "uikit/ui_context.h"

namespace loading_screen {

// The tagline's colour (1, 0.953, 0.863) on the banner.
bool Cream(uint32_t argb) {
    return vt_test::Channel(argb, 0) > 225 && vt_test::Channel(argb, 1) > 215 &&
           vt_test::Channel(argb, 2) > 190;
}

// Cream pixels in the banner below a logo whose top-left corner stands at (x, y).
int TaglinePixels(const vt_test::Picture& frame, int x, int y) {
    int n = 0;
    for (int py = y + 154; py < y + 154 + 44; ++py)
        for (int px = x + 150; px < x + 150 + 340; ++px) n += Cream(frame.At(px, py));
    return n;
}

class LoadingScreen : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
};

TEST_F(LoadingScreen, TheLogosBannerReadsTheTaglineInPlayAsOnTheMenu) {
    ASSERT_TRUE(RunFrames(10));
    const int on_menu = TaglinePixels(Shot(), 192, 16);
    ASSERT_GT(on_menu, 150) << "the menu's banner shows no tagline";

    // A loader's step draws the loading screen, once a display frame has passed since the last.
    ASSERT_TRUE(RunFrames(2));
    ui::GetUIContext().StepLoadProgress();
    const vt_test::Picture loading = Shot();
    KeepShot("loading_in_play.png");
    // It is the loading screen: its bar stands where the menu shows its card.
    const int in_play = TaglinePixels(loading, 192, 120);
    EXPECT_GT(in_play, on_menu / 2) << "the loading screen's banner is empty";
    EXPECT_LT(in_play, on_menu * 2);
}

}  // namespace loading_screen
