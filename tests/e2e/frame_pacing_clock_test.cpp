// Frame pacing when the frame timer's clock jumps back (a new time source that starts lower):
// the pacing sleep stays within one display period instead of waiting out the jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

TEST(FramePacingClock, AClockThatWentBackWaitsAtMostOnePeriod) {
    for (double back : {0.5, 1000.0}) {
        SCOPED_TRACE(std::to_string(back) + " s back");
        harness::ShellEnvironment env;
        vt_test::WriteFile(env.DataFolder() + "/config.ini", "Config = { }\n");
        harness::GameRun run(env);
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.Frame());
        const size_t before = run.Sleeps().size();
        env.Advance(-back);
        run.GetProgram().Tick();
        const std::vector<unsigned> sleeps(run.Sleeps().begin() + long(before), run.Sleeps().end());
        ASSERT_EQ(sleeps.size(), 2u);  // the pacing sleep, then the idle one
        EXPECT_GE(sleeps.front(), 15u);
        EXPECT_LE(sleeps.front(), 17u);
        // The next frame paces from there as usual.
        env.Advance(0.004);
        const size_t next = run.Sleeps().size();
        run.GetProgram().Tick();
        ASSERT_EQ(run.Sleeps().size() - next, 2u);
        EXPECT_EQ(run.Sleeps()[next], 12u);
    }
}

}  // namespace
