// Frame pacing: vsync by default, config.ini's VSync switches it off, and where presents do not
// wait for a display (the offscreen driver) frames start at most at 60 Hz, by sleeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "application/boot_loader.h"
#include "platform/d3d8/d3d8.h"
#include "render/dx8_graphics.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

using harness::GameRun;
using harness::ShellEnvironment;

// The sleeps of one frame that starts `since` seconds after the previous one.
std::vector<unsigned> FrameAfter(ShellEnvironment& env, GameRun& run, double since) {
    const size_t before = run.Sleeps().size();
    env.Advance(since);
    run.GetProgram().Tick();
    return std::vector<unsigned>(run.Sleeps().begin() + long(before), run.Sleeps().end());
}

TEST(FramePacing, VsyncByDefaultAndOffByConfig) {
    struct Case {
        const char* config;
        bool vsync;
    } cases[] = {
        {"Config = { }\n", true},
        {"Config = { VSync = true }\n", true},
        {"Config = { VSync = false }\n", false},
        {"Config = { VSync = 'no' }\n", true},  // not a boolean: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        ShellEnvironment env;
        vt_test::WriteFile(env.DataFolder() + "/config.ini", c.config);
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.App()->GetConfig().vsync, c.vsync);
        auto* g = Dx8Graphics::GetInstance();
        ASSERT_NE(g, nullptr);
        // Vsync is the default (windowed) or "one" (full screen) interval; off is "immediate".
        EXPECT_EQ(g->GetPresentParameters().fullScreenPresentationInterval ==
                      d3d8::present::IntervalImmediate,
                  !c.vsync);
        // The offscreen driver has no display to wait for.
        EXPECT_FALSE(g->PresentWaitsForDisplay());
    }
}

TEST(FramePacing, FramesStartAtMostAtTheDisplayRateWhenPresentsDoNotWait) {
    struct Case {
        const char* config;
        double since;       // seconds since the previous frame started
        unsigned expected;  // the pacing sleep, 0 for none
    } cases[] = {
        {"Config = { }\n", 0.004, 12},  // 16.7 ms period, 4 ms spent
        {"Config = { }\n", 0.010, 6},
        {"Config = { }\n", 1.0 / 60.0, 0},           // a whole period already
        {"Config = { }\n", 0.050, 0},                // a slow frame is not slowed further
        {"Config = { VSync = false }\n", 0.004, 0},  // vsync off: as fast as frames come
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " after " + std::to_string(c.since));
        ShellEnvironment env;
        vt_test::WriteFile(env.DataFolder() + "/config.ini", c.config);
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.Frame());
        const std::vector<unsigned> sleeps = FrameAfter(env, run, c.since);
        // The idle sleep of a focused window (1 ms) ends every frame; a pacing sleep comes
        // before the frame's work.
        ASSERT_FALSE(sleeps.empty());
        EXPECT_EQ(sleeps.back(), 1u);
        if (c.expected == 0) {
            EXPECT_EQ(sleeps.size(), 1u);
        } else {
            ASSERT_EQ(sleeps.size(), 2u);
            EXPECT_EQ(sleeps.front(), c.expected);
        }
    }
}

// The start-up splash is paced as the frame loop is: where presents do not wait, each of its
// frames sleeps out the rest of the period instead of drawing the pages as fast as the machine
// can for their whole length. The clock moves as far as each sleep asks, and 3 ms more for the
// work around it; the window is closed after 30 frames of the splash.
TEST(FramePacing, TheSplashIsPacedAsTheFrameLoopIs) {
    for (const bool vsync : {true, false}) {
        SCOPED_TRACE(vsync ? "VSync = true" : "VSync = false");
        ShellEnvironment env;
        env.CopyBuiltData();
        const std::string config = env.DataFolder() + "/config.ini";
        std::string text = vt_test::ReadFile(config);
        const size_t at = text.find("VSync = true");
        ASSERT_NE(at, std::string::npos);
        if (!vsync) text.replace(at, 12, "VSync = false");
        vt_test::WriteFile(config, text);
        GameRun run(env);
        run.SetSkipSplash(false);
        run.SetFocusDuringStart(true);
        int frames = 0;
        unsigned longest = 0;
        double first = 0.0, last = 0.0;
        run.SetStartHook([&] {
            const unsigned ms = run.Sleeps().back();
            env.Advance((ms + 3) / 1000.0);
            const BootLoader* splash = run.App() ? run.App()->GetBootLoader() : nullptr;
            if (!splash || splash->GetCurrentPage() < 0 || splash->IsFinished() || frames >= 30)
                return;
            longest = std::max(longest, ms);
            if (ms != 1u) return;  // the idle sleep ends each of its frames
            (++frames == 1 ? first : last) = env.Now();
            if (frames == 30) run.Close();
        });
        EXPECT_FALSE(run.Start());
        EXPECT_TRUE(env.LogHas("Quit during the start-up splash"));
        ASSERT_EQ(frames, 30);
        const double period = (last - first) / 29.0;
        if (vsync) {
            // At most 60 a second (a sleep is whole milliseconds, and each counts 3 ms more).
            EXPECT_GT(period, 1.0 / 60.0 - 0.001);
            EXPECT_LT(period, 0.02);
            EXPECT_GE(longest, 10u);  // a period less the frame's work and idle sleep
        } else {
            EXPECT_NEAR(period, 0.004, 0.0005);  // only the 1 ms idle sleep
            EXPECT_EQ(longest, 1u);
        }
    }
}

}  // namespace
