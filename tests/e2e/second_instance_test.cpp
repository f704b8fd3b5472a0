// A second copy of the program started while one runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "support/shell_harness.h"

using harness::GameRun;
using harness::ShellEnvironment;

TEST(SecondInstance, ProgramExitsWithMinusOneAndLeavesTheFirstLogAlone) {
    ShellEnvironment env;
    GameRun first(env);
    ASSERT_TRUE(first.Start());
    first.Frame();
    const std::string log_before = vt_test::ReadFile(env.LogPath());
    ASSERT_FALSE(log_before.empty());

    vt_test::TempFolder out("second");
    const std::string command = "XDG_DATA_HOME='" + env.DataHome() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" VT_BINARY_DIR
                                "/veltrassa' >'" +
                                out.Path() + "/out' 2>'" + out.Path() + "/err'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_NE(
        vt_test::ReadFile(out / "err").find("Already one instance of game running!  [MSG_FATAL]"),
        std::string::npos);

    EXPECT_EQ(vt_test::ReadFile(env.LogPath()), log_before);
    EXPECT_TRUE(first.Frame());
    first.Close();
    EXPECT_EQ(first.RunUntilQuit(), 1);
    EXPECT_EQ(first.Finish(), 1);
}

TEST(SecondInstance, InProcessRunIsRefusedWhileTheFirstHoldsTheLock) {
    ShellEnvironment env;
    GameRun first(env);
    ASSERT_TRUE(first.Start());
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
    EXPECT_EQ(first.Finish(), 1);

    // Once the first copy ended, the next one starts.
    GameRun third(env);
    EXPECT_TRUE(third.Start());
}
