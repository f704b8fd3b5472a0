// Every script the game's screens give their widgets, and the console's and settings' files, run
// unchanged in the data environment of the running game's console: each global it reads (the
// game's functions bound from C++ on the allow-list, the console file's functions) is there,
// none is a function data has not, and every method it calls is on the list.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/game_flow_manager.h"
#include "support/data_scripts.h"
#include "support/shell_harness.h"

TEST(DataScripts, EveryScriptOfTheGamesScreensReachesWhatItCalls) {
    std::vector<vt_test::ScreenScript> scripts = vt_test::ScreenScripts(VT_SOURCE_DIR "/data");
    ASSERT_GT(scripts.size(), 30u);  // the folder was read
    const std::vector<vt_test::ScreenScript> files = vt_test::ScriptFiles(VT_SOURCE_DIR "/data");
    ASSERT_EQ(files.size(), 2u);
    scripts.insert(scripts.end(), files.begin(), files.end());
    harness::ShellEnvironment env;
    env.CopyBuiltData();
    harness::GameRun run(env);
    ASSERT_TRUE(run.Start());
    const std::string menu = env.Program().first_state;
    ASSERT_TRUE(run.FramesUntil([&menu] {
        return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
    }));
    for (const vt_test::ScreenScript& s : scripts) {
        const std::vector<std::string> read =
            s.widget.empty() ? vt_test::GlobalsCalled(s.text) : vt_test::GlobalsRead(s.text);
        EXPECT_FALSE(read.empty()) << s.file << " " << s.widget << " " << s.key;
        const std::vector<std::string> missing = vt_test::UnreachableFromData(read);
        for (const std::string& name : missing)
            ADD_FAILURE() << s.file << ", widget " << s.widget << ", " << s.key << ": " << name
                          << " is out of reach (" << s.text << ")";
        for (const std::string& method : vt_test::MethodsOffTheList(s.text))
            ADD_FAILURE() << s.file << ", widget " << s.widget << ", " << s.key << ": method "
                          << method << " is off the list (" << s.text << ")";
    }
    // What a script of data must not reach is out of reach by the same check.
    EXPECT_EQ(vt_test::UnreachableFromData({"io", "require", "load", "setmetatable", "GoToState"}),
              (std::vector<std::string>{"io", "require", "load", "setmetatable"}));
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}
