// Frame pacing: vsync by default, config.ini's VSync switches it off, and where presents do not
// wait for a display (the offscreen driver) frames start at most at 60 Hz, by sleeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
