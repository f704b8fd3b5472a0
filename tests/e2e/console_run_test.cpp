// The developer console in the running program: F11, a typed line, its effect and its log
// line, a key binding, pasting, QuitGame, and Ctrl+C stopping an endless command.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/game_rms.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_signals.h"
#include "shell/console.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

using harness::GameRun;
using harness::ShellEnvironment;

namespace {

void CopyConsoleScript(const ShellEnvironment& env) {
    vt_test::WriteFile(env.DataFolder() + "/scripts/console.lua",
                       vt_test::ReadFile(std::string(VT_SOURCE_DIR) + "/data/scripts/console.lua"));
}

void Press(GameRun& run, SDL_Scancode key) {
    run.Key(key, true);
    run.Key(key, false);
}

double Global(const char* name) {
    script::LuaState* state = GetConsole().GetState();
    return state ? state->GetGlobal(name).GetNumber(-1.0) : -2.0;
}

}  // namespace

TEST(ConsoleRun, F11OpensItAndATypedLineRuns) {
    ShellEnvironment env;
    CopyConsoleScript(env);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(env.LogHas("Console initialized"));
    console::Console& console = GetConsole();
    ASSERT_NE(console.GetState(), nullptr);
    EXPECT_FALSE(console.IsOpen());

    // Typing while closed does nothing.
    run.Type("x = 1");
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(console.GetInputLine(), "");

    Press(run, SDL_SCANCODE_F11);
    ASSERT_TRUE(run.Frame());
    ASSERT_TRUE(console.IsOpen());

    // A text event carries at most 31 bytes.
    run.Type("x = 6 * 7; ");
    run.Type("print('answer ' .. x)");
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(console.GetInputLine(), "x = 6 * 7; print('answer ' .. x)");
    env.ClearLog();
    Press(run, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(Global("x"), 42.0);
    EXPECT_TRUE(env.LogHas("answer 42"));
    EXPECT_TRUE(env.LogHas("[MSG_SCRIPT]"));
    // The log line reached the console's history too.
    bool inHistory = false;
    for (const std::string& line : console.GetHistory())
        inHistory |= line.find("answer 42") != std::string::npos;
    EXPECT_TRUE(inHistory);

    // A failing line is logged and the frames go on.
    env.ClearLog();
    run.Type("nothing.here = 1");
    Press(run, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(env.LogHas("nothing"));
    EXPECT_TRUE(env.LogHas("[MSG_SCRIPT]"));
    EXPECT_TRUE(run.Frame());

    // Up brings the last command back.
    Press(run, SDL_SCANCODE_UP);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(console.GetInputLine(), "nothing.here = 1");

    Press(run, SDL_SCANCODE_F11);
    ASSERT_TRUE(run.Frame());
    EXPECT_FALSE(console.IsOpen());
    EXPECT_EQ(run.Finish(), 0);
    // After shut-down the console runs nothing.
    EXPECT_EQ(console.Do("x = 1"), 0);
}

TEST(ConsoleRun, TypedTextReachesLuaAsUtf8) {
    ShellEnvironment env;
    CopyConsoleScript(env);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    Press(run, SDL_SCANCODE_F11);
    ASSERT_TRUE(run.Frame());
    ASSERT_TRUE(GetConsole().IsOpen());

    // Two-byte, three-byte and four-byte characters (the last one a UTF-16 pair on its way).
    const std::string text =  // "Łódź €😀"
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE2\x82\xAC\xF0\x9F\x98\x80";
    run.Type("s = '");
    run.Type(text + "x");
    ASSERT_TRUE(run.Frame());
    Press(run, SDL_SCANCODE_BACKSPACE);  // takes the x
    Press(run, SDL_SCANCODE_BACKSPACE);  // and then the whole 😀
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(GetConsole().GetInputLine(), "s = '" + text.substr(0, text.size() - 4));
    run.Type("\xF0\x9F\x98\x80'");
    Press(run, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(run.Frame());
    script::LuaState* state = GetConsole().GetState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetGlobal("s").GetString(""), text);
    run.Close();
    run.RunUntilQuit();
}

TEST(ConsoleRun, KeyBindingRunsItsLuaWhileClosed) {
    ShellEnvironment env;
    CopyConsoleScript(env);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    GetConsole().SetOpen(false);
    GetConsole().BindKey(win32::vk::F4, "bound = (bound or 0) + 1; print('binding ran')");
    Press(run, SDL_SCANCODE_F4);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(Global("bound"), 1.0);
    EXPECT_TRUE(env.LogHas("binding ran"));
    Press(run, SDL_SCANCODE_F4);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(Global("bound"), 2.0);
    EXPECT_EQ(run.Finish(), 0);
}

TEST(ConsoleRun, ShiftInsertPastesTheClipboard) {
    ShellEnvironment env;
    CopyConsoleScript(env);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    GetConsole().SetOpen(false);
    Press(run, SDL_SCANCODE_F11);
    ASSERT_TRUE(run.Frame());
    ASSERT_TRUE(GetConsole().IsOpen());
    run.Window().SetClipboardText(std::string("pasted = 5"));
    run.Key(SDL_SCANCODE_LSHIFT, true);
    Press(run, SDL_SCANCODE_INSERT);
    run.Key(SDL_SCANCODE_LSHIFT, false);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(GetConsole().GetInputLine(), "pasted = 5");
    // Insert alone pastes nothing.
    Press(run, SDL_SCANCODE_INSERT);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(GetConsole().GetInputLine(), "pasted = 5");
    Press(run, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(Global("pasted"), 5.0);
    GetConsole().SetOpen(false);
    EXPECT_EQ(run.Finish(), 0);
}

TEST(ConsoleRun, QuitGameEndsTheProgramAndSaves) {
    ShellEnvironment env;
    CopyConsoleScript(env);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    GetConsole().SetOpen(false);
    GetRMS()->SetMusicVolume(30.0f);
    Press(run, SDL_SCANCODE_F11);
    run.Type("QuitGame()");
    Press(run, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(run.Frame());
    EXPECT_EQ(harness::ReadF32(vt_test::ReadFile(env.SavePath()), 23), 30.0f);
    EXPECT_EQ(run.Finish(), 0);
}

TEST(ConsoleRun, WithoutTheConsoleFileTheStateStillRuns) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(env.LogHas("Unable to open Console file scripts/console.lua"));
    EXPECT_TRUE(env.LogHas("Console initialized"));
    EXPECT_EQ(GetConsole().Do("v = 9"), 1);
    EXPECT_EQ(Global("v"), 9.0);
    EXPECT_EQ(run.Finish(), 0);
}

// Ctrl+C in the terminal while a typed command runs: the command stops and the signal reaches
// the program, which quits as it does for a signal at any time (the save written, exit 0).
TEST(ConsoleRun, CtrlCStopsAnEndlessCommandAndQuitsTheGame) {
    ShellEnvironment env;
    CopyConsoleScript(env);
    win32::InstallQuitSignalHandlers();  // as the program's entry point does
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    Press(run, SDL_SCANCODE_F11);
    ASSERT_TRUE(run.Frame());
    run.Type("while true do end");
    std::thread terminal([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGINT);
    });
    Press(run, SDL_SCANCODE_RETURN);
    run.Frame();  // the frame that runs the command ends
    terminal.join();
    EXPECT_TRUE(env.LogHas("Console command interrupted"));
    EXPECT_LT(run.RunUntilQuit(), 100);
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_TRUE(vt_test::FileExists(env.SavePath("quellfar")));
}
