// Full screen on a screen of another shape than the game's, in the program on the OpenGL renderer
// (headless through SDL's offscreen driver): the window goes full screen from the console on a
// 5:4 client area, so the 1024 x 768 picture sits between bars above and below.
// The garden's dusk darkens the picture down to its last row, and the circle transition's edge
// is smooth, not the steps of its cells.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/random.h"
#include "gameflow/game_flow_manager.h"
#include "render/graphics.h"
#include "shell/console.h"
#include "shell/window_handler_win32.h"
#include "showcase/garden_screen.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"

namespace {

using vt_test::Brightness;
using vt_test::Channel;

class FullScreenFrames : public harness::ShowcaseFrames {
protected:
    // Full screen as Settings makes it; the offscreen driver's desktop has the game's shape, so
    // the back buffer is then fitted as the window handler fits it to a 1280 x 1024 client.
    void GoFullScreen() {
        GetConsole().Command("FullScreenMode()");
        ASSERT_TRUE(RunFrames(2));
        ASSERT_TRUE(window_->IsFullscreen());
        unsigned w = 0, h = 0;
        WindowHandlerWin32::FitBackBuffer(1280, 1024, 1024, 768, w, h);
        ASSERT_EQ(h, 816u);
        window_->SetWindowSize(w, h);
        window_->SetLetterbox(0, (h - 768) / 2);
        window_->ResetDevice();
        ASSERT_TRUE(RunFrames(3));
        ASSERT_EQ(LetterboxY, 24);
        ASSERT_EQ(LetterboxX, 0);
    }
    // The back buffer as drawn, and the game's picture inside its bars.
    vt_test::Picture Buffer() {
        vt_test::Picture frame;
        EXPECT_TRUE(harness::ReadBackBuffer(frame));
        return frame;
    }
};

TEST_F(FullScreenFrames, DuskDarkensTheGardenDownToItsLastRow) {
    StartProgram();
    GoFullScreen();
    util::MersenneTwister::GetInstance().Seed(1234u);
    GoTo("garden");
    auto* garden = dynamic_cast<showcase::GardenState*>(Flow()->GetState("garden"));
    ASSERT_NE(garden, nullptr);
    garden->SetRain(false);
    ClickAt("LightsButton", 0);
    Move(100, 300);  // the pointer's glow far from the bottom rows
    ASSERT_TRUE(RunFrames(10));
    ASSERT_TRUE(garden->GetLightsOn());
    const vt_test::Picture frame = Buffer();
    if (const std::string kept = vt_test::KeptOutputPath("full_screen_dusk.png"); !kept.empty())
        vt_test::WritePng(kept, frame);
    const int y0 = LetterboxY, x0 = LetterboxX;
    ASSERT_EQ(frame.height, 768 + 2 * y0);
    // Rows well inside and the last rows of the picture are dimmed alike.
    const auto row = [&](int y) {
        int sum = 0;
        for (int x = 40; x < 560; ++x) sum += Brightness(frame.At(x0 + x, y0 + y));
        return sum / 520;
    };
    const int inside = row(700);
    EXPECT_LT(inside, 200);
    for (int y = 740; y < 768; y += 4) EXPECT_LT(row(y), inside + 60) << "row " << y;
}

TEST_F(FullScreenFrames, TheCircleTransitionHasASmoothEdge) {
    StartProgram();
    GoFullScreen();
    GetConsole().Command("SetTransitionEffect('circle', 'garden', '')");
    ASSERT_TRUE(RunUntil([&] { return Flow()->GetTransitions().IsRunning(); }));
    // Half way: the disc's left edge, row by row, from above the disc to below it.
    ASSERT_TRUE(RunUntil([&] {
        const gameflow::GameTransition* t = Flow()->GetTransitions().GetOutHalf();
        return t && t->GetProgress() >= 0.4f;
    }));
    const vt_test::Picture frame = Buffer();
    if (const std::string kept = vt_test::KeptOutputPath("full_screen_circle.png"); !kept.empty())
        vt_test::WritePng(kept, frame);
    const int y0 = LetterboxY, x0 = LetterboxX;
    std::set<int> edges;
    for (int y = 100; y < 700; ++y) {
        const uint32_t inner = frame.At(x0 + 512, y0 + 384) & 0xFFFFFF;
        int x = 512;
        while (x > 0 && (frame.At(x0 + x - 1, y0 + y) & 0xFFFFFF) == inner) --x;
        edges.insert(x);
    }
    // Cells 17 pixels wide allow at most 31 places for the edge; a round disc has many more.
    EXPECT_GT(edges.size(), 60u);
}

}  // namespace
