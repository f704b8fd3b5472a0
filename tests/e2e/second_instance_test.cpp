// A second copy of the program started while one runs.
#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ShellEnvironment;

// Starts a second copy against the data folder a running first copy uses, once as a child process
// and once inside the test's own process. Both tests then check that the refused copy leaves the
// first one able to run on and finish with 0.
TEST(SecondInstance, ProgramExitsWithMinusOneAndLeavesTheFirstLogAlone) {
    ShellEnvironment env;
    GameRun first(env);
    ASSERT_TRUE(first.Start());
    first.Frame();
    const std::string log_before = vt_test::ReadFile(env.LogPath());
    ASSERT_FALSE(log_before.empty());

    const harness::ChildResult r =
        harness::RunChild({VT_BINARY_DIR "/veltrassa"}, {{{"XDG_DATA_HOME", env.DataHome()},
                                                          {"SDL_VIDEODRIVER", "offscreen"},
                                                          {"SDL_AUDIODRIVER", "dummy"}},
                                                         {}});
    ASSERT_TRUE(r.exited);
    // An exit status keeps only its low eight bits, so -1 arrives here as 255.
    EXPECT_EQ(r.code, 255);
    EXPECT_EQ(r.err, "veltrassa: another copy of the game is already running\n");

    EXPECT_EQ(vt_test::ReadFile(env.LogPath()), log_before);
    EXPECT_TRUE(first.Frame());
    first.Close();
    EXPECT_EQ(first.RunUntilQuit(), 1);
    EXPECT_EQ(first.Finish(), 0);
}

TEST(SecondInstance, InProcessRunIsRefusedWhileTheFirstHoldsTheLock) {
    ShellEnvironment env;
    GameRun first(env);
    ASSERT_TRUE(first.Start());
    // Emptied after the first start, so the message looked for below can only have been logged
    // later.
    env.ClearLog();
    {
        GameRun second(env);
        EXPECT_FALSE(second.Start());
        EXPECT_EQ(second.GetProgram().ExitStatus(), -1);
    }
    EXPECT_TRUE(env.LogHas("Already one instance of game running!  [MSG_FATAL]"));
    EXPECT_NE(GetRMS(), nullptr);  // the first run's application is untouched
    first.Close();
    first.RunUntilQuit();
    EXPECT_EQ(first.Finish(), 0);

    // Once the first copy ended, the next one starts.
    GameRun third(env);
    // The first run's object still exists here, so its Finish must already have let go of the
    // lock.
    EXPECT_TRUE(third.Start());
}
