// The story and the picture show as they look, on the OpenGL renderer (offscreen) from the built
// demo data, driven through the program's console:
// - the first story scene mid-pan (reference picture), and a second later the camera has moved
//   the picture while the text box stayed where it was;
// - the picture show's movie widget, paused, still shows its frame after the window handler
//   switched to full screen and back and after the device was lost and reset (reference
//   picture of the frame after the resets).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "gameflow/game_flow_manager.h"
#include "platform/d3d8/d3d8.h"
#include "platform/gdi/gdi.h"
#include "render/dx8_graphics.h"
#include "render/media/avi.h"
#include "shell/console.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_moviewidget.h"

using gameflow::GameFlowManager;
using ShellEnvironment = harness::ShowcaseEnvironment;
using harness::WindowRun;

namespace {

constexpr const char* kStoryFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rect {
    int x0, y0, x1, y1;
};

// Pixels of the rectangle whose colour differs from the other picture's by more than 24.
int Differing(const vt_test::Picture& a, const vt_test::Picture& b, const Rect& r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const uint32_t p = a.At(x, y), q = b.At(x, y);
            for (int s = 0; s < 24; s += 8)
                if (std::abs(int((p >> s) & 255) - int((q >> s) & 255)) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

// The rectangle of a widget in back-buffer pixels (the offscreen window has no letterbox).
Rect PixelsOf(const ui::UIWidget* w) {
    return Rect{int(w->GetPosition().x * 1024.0f + 0.5f), int(w->GetPosition().y * 768.0f + 0.5f),
                int((w->GetPosition().x + w->GetSize().x) * 1024.0f + 0.5f),
                int((w->GetPosition().y + w->GetSize().y) * 768.0f + 0.5f)};
}

class ProgramFrame : public ::testing::Test {
protected:
    void SetUp() override {
        gdi::ForceFontFile(kStoryFont);
        d3d8::ClearGlFaultPlan();
        env_.CopyBuiltData();
    }
    void TearDown() override {
        d3d8::ClearGlFaultPlan();
        gdi::ForceFontFile("");
    }
    // Opens a screen through a fade typed on the console and waits until it is there.
    void GoTo(WindowRun& program, const std::string& state) {
        ASSERT_TRUE(program.TypeOnConsole("SetTransitionEffect('fade', '" + state + "', '')"));
        GameFlowManager* flow = GameFlowManager::GetInstance();
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(program.Frame());
            if (flow->GetCurrentStateName() == state && !flow->GetTransitions().IsRunning()) return;
        }
        FAIL() << state << " was not reached";
    }
    static void Frames(WindowRun& program, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(program.Frame());
    }

    // The glints, glows and clouds of the scenes start from random phases.
    static void Seed() {
        util::MersenneTwister::GetInstance().Seed(4242u);
        std::srand(4242u);
    }

    ShellEnvironment env_;
};

TEST_F(ProgramFrame, TheFirstStorySceneMidPanLooksAsTheReferenceShows) {
    WindowRun program(env_);
    ASSERT_TRUE(program.Start());
    Seed();
    GoTo(program, "story");
    // Five seconds into the sixteen-second pan of the harbour.
    Frames(program, 300);
    vt_test::Picture mid;
    ASSERT_TRUE(harness::ReadBackBuffer(mid));
    ASSERT_EQ(mid.width, 1024);
    ASSERT_EQ(mid.height, 768);
    EXPECT_TRUE(vt_test::MatchesReference(
        mid, std::string(VT_FIXTURES_DIR) + "/e2e/story_mid_pan.png", 48, 3000));

    Frames(program, 60);
    vt_test::Picture later;
    ASSERT_TRUE(harness::ReadBackBuffer(later));
    ui::UIWidget* box = GetUIMan()->GetWidget("story_text_container");
    ASSERT_NE(box, nullptr);
    const Rect text = PixelsOf(box);
    // The picture above the text box moved; the box itself did not.
    EXPECT_GT(Differing(mid, later, Rect{0, 140, 1024, text.y0 - 10}), 20000);
    EXPECT_LT(Differing(mid, later, Rect{text.x0 + 12, text.y0 + 12, text.x1 - 12, text.y1 - 12}),
              20);
    EXPECT_FALSE(env_.LogHas("Unable to load image"));
    EXPECT_EQ(program.Finish(), 0);
}

TEST_F(ProgramFrame, ThePausedMovieKeepsItsFrameThroughModeSwitchesAndALostDevice) {
    // The device is lost at a present after the picture show is up (about 170 frames in).
    d3d8::FaultPlan plan;
    plan.loseAtPresent = 230;
    plan.lostChecks = 2;
    d3d8::SetGlFaultPlan(plan);
    WindowRun program(env_);
    ASSERT_TRUE(program.Start());
    GoTo(program, "cinema");
    Frames(program, 20);
    ui::UIWidget* panel = GetUIMan()->GetPanel("cinema");
    ASSERT_NE(panel, nullptr);
    auto* movie = dynamic_cast<ui::UIMovieWidget*>(panel->GetWidgetByName("Movie"));
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(movie->GetClip(), nullptr);
    ASSERT_TRUE(movie->GetClip()->IsReady());
    EXPECT_GT(movie->GetClip()->GetCurrentFrame(), 0);  // it plays
    ASSERT_TRUE(program.TypeOnConsole(
        "GetUIMan():GetPanel('cinema'):GetMovieWidgetByName('Movie'):PauseClip(true)"));
    Frames(program, 2);
    ASSERT_TRUE(movie->IsPaused());
    const int frame = movie->GetClip()->GetCurrentFrame();
    vt_test::Picture before;
    ASSERT_TRUE(harness::ReadBackBuffer(before));
    const Rect area = PixelsOf(movie);

    WindowHandlerWin32& window = program.Handler();
    for (int i = 0; i < 2; ++i) {
        const bool full = window.IsFullscreen();
        if (full)
            window.ToWindowed(1024, 768);
        else
            window.ToFullscreen(1024, 768);
        Frames(program, 3);
        ASSERT_NE(window.IsFullscreen(), full);
        vt_test::Picture after;
        ASSERT_TRUE(harness::ReadBackBuffer(after));
        EXPECT_LT(Differing(before, after, area), 50) << (full ? "windowed" : "full screen");
    }

    // Then the device is lost at a present and the frame loop resets it.
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_FALSE(env_.LogHas("Device Lost!"))
        << "lost too early, after " << g->GetFramesEnded() << " frames: raise loseAtPresent";
    for (int i = 0; i < 200 && !env_.LogHas("Device Lost!"); ++i) ASSERT_TRUE(program.Frame());
    ASSERT_TRUE(env_.LogHas("Device Lost!"));
    for (int i = 0; i < 60 && g->IsDeviceLost(); ++i) ASSERT_TRUE(program.Frame());
    ASSERT_FALSE(g->IsDeviceLost());
    Frames(program, 3);
    EXPECT_EQ(movie->GetClip()->GetCurrentFrame(), frame);
    vt_test::Picture after;
    ASSERT_TRUE(harness::ReadBackBuffer(after));
    EXPECT_LT(Differing(before, after, area), 50);
    EXPECT_TRUE(vt_test::MatchesReference(
        after, std::string(VT_FIXTURES_DIR) + "/e2e/cinema_after_reset.png", 48, 3000));
    EXPECT_FALSE(env_.LogHas("Unable to load Video"));
    EXPECT_EQ(program.Finish(), 0);
}

}  // namespace
