// Scripts of the archive that are no data file, changed as a content maker would change them:
// on_load events added to the loading screen's widgets that start a program, write a file,
// loop for ever, build a string without end and match a pattern that backtracks, and a console
// file and settings file that start a program as they load. Each runs as data: refused in one
// line naming the file, the widget and the event, nothing reaches the system, and the game
// goes on to its menu and quits cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gameflow/game_flow_manager.h"
#include "support/archive_files.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

TEST(HostileScripts, ScriptsOfTheLoadingScreenAndTheConsoleFilesAreRefusedAndTheMenuShows) {
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    vt_test::TempFolder outside("hostile_scripts");
    const std::string ran = outside.Path() + "/ran";
    const std::string written = outside.Path() + "/written";
    const struct {
        const char* widget;
        std::string script;
        bool refused;      // stopped by its budget or a function data has not; else a Lua error
        const char* told;  // the end of the line that tells it
    } cases[] = {
        {"LoadingProgress", "os.execute('touch " + ran + "')", true,
         "refused: os.execute is not available to data files  [MSG_ERROR]"},
        {"LoadingLogo", "local f = io.open('" + written + "', 'w') f:write('x') f:close()", false,
         ":1: attempt to index global 'io' (a nil value)  [MSG_SCRIPT]"},
        {"LoadingTagline", "local n = ('a'):rep(40):find(('a*'):rep(20) .. 'b')", true,
         "refused: string.find is not available to data files  [MSG_ERROR]"},
        {"LoadingText", "local s = 'x' while true do s = s .. s .. 'y' end", true,
         "refused: script used too much memory  [MSG_ERROR]"},
        {"Loading", "while true do end", true, "refused: script ran too long  [MSG_ERROR]"},
    };
    std::string loading = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/loading.ui");
    for (const auto& c : cases) {
        const std::string changed = vt_test::WithOnLoad(loading, c.widget, c.script);
        ASSERT_NE(changed, loading) << c.widget;
        loading = changed;
    }
    const std::string console = vt_test::ReadFile(VT_SOURCE_DIR "/data/scripts/console.lua");
    const std::string settings = vt_test::ReadFile(VT_SOURCE_DIR "/data/scripts/settings.lua");
    ASSERT_FALSE(console.empty() || settings.empty());
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(
        env, {{"ui/loading.ui", loading},
              {"scripts/console.lua", console + "\nos.execute('touch " + ran + "')\n"},
              {"scripts/settings.lua", settings + "\nos.execute('touch " + ran + "')\n"}}));

    harness::GameRun run(env);
    ASSERT_TRUE(run.Start());
    const std::string menu = env.Program().first_state;
    ASSERT_TRUE(run.FramesUntil([&menu] {
        return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
    }));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Frame());
    const std::vector<std::string>& log = env.LogLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        const std::string origin =
            std::string("ui/loading.ui, widget ") + c.widget + ", event on_load";
        if (c.refused) {
            EXPECT_EQ(vt_test::LinesWith(log, "Script of " + origin + " " + c.told), 1);
            EXPECT_EQ(vt_test::LinesWith(log, "Script of " + origin), 1);
        } else {
            EXPECT_EQ(vt_test::LinesWith(log, origin + c.told), 1);
        }
    }
    EXPECT_EQ(vt_test::LinesWith(log,
                                 "Script file scripts/console.lua refused: os.execute is not "
                                 "available to data files  [MSG_ERROR]"),
              1);
    // The settings' file runs after the loading screen, on a part of what the spinning scripts
    // left of the start-up's account: it runs, up to the line the data added.
    EXPECT_EQ(vt_test::LinesWith(log,
                                 "Script of scripts/settings.lua refused: os.execute is not "
                                 "available to data files  [MSG_ERROR]"),
              1);
    EXPECT_EQ(vt_test::LinesWith(log, "refused: script ran too long"), 1);
    EXPECT_FALSE(fs::exists(ran));
    EXPECT_FALSE(fs::exists(written));
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}
