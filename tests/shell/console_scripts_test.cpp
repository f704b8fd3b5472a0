// What the console runs for the program and its data (Do, key bindings, the console file) runs
// as data does: in the data environment, under the data-file budget, stopped by the quit
// signals; only commands typed at the console have every library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/log.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_keys.h"
#include "shell/console.h"
#include "support/console_fixture.h"

namespace {

namespace fs = std::filesystem;

class ConsoleScripts : public consoletest::ConsoleFixture {
protected:
    static std::string Text(console::Console& c, const char* name) {
        return c.GetState()->GetGlobal(name).GetString("<none>");
    }
};

}  // namespace

TEST_F(ConsoleScripts, TheProgramsStringsRunAsDataAndTypedCommandsHaveEveryLibrary) {
    Write("scripts/console.lua", "function Twice(x) return 2 * x end\n");
    console::Console& c = GetConsole();  // the one scripts reach through GetConsole
    c.Load("scripts/console.lua");
    ASSERT_NE(c.GetState(), nullptr);
    const std::string hostile = "os.execute('touch ran')";

    EXPECT_EQ(c.Do(hostile, "ui/a.ui, widget Go, event lmb_release"), -1);
    EXPECT_EQ(LinesWith("Script of ui/a.ui, widget Go, event lmb_release refused: os.execute is "
                        "not available to data files"),
              1);
    // Through the console's own "do", from a script: still data.
    EXPECT_EQ(c.Do("GetConsole()['do'](GetConsole(), \"" + hostile + "\")"), -1);
    // A key binding of the program.
    c.BindKey(win32::vk::F4, hostile);
    Key(c, win32::vk::F4);
    EXPECT_EQ(LinesWith("Script of the binding of key 115 refused: os.execute is not available"),
              1);
    EXPECT_FALSE(fs::exists("ran"));
    // The game goes on, and what the console file defined is there.
    EXPECT_EQ(c.Do("x = Twice(21)"), 1);
    EXPECT_EQ(c.GetState()->GetGlobal("x").GetNumber(), 42.0);

    // Typed at the console: every library.
    Key(c, win32::vk::F11);
    for (char ch : std::string("k = type(io.open) .. type(os.execute) .. Twice(1)")) c.OnChar(ch);
    Key(c, win32::vk::Return);
    EXPECT_EQ(Text(c, "k"), "functionfunction2");
    c.Shutdown();
}

TEST_F(ConsoleScripts, TheConsoleFileRunsAsDataAndItsFunctionsKeepTheirEnvironment) {
    Write("scripts/console.lua",
          "function Reach() return type(io) .. type(os.execute) end\nos.execute('touch ran')\n");
    {
        console::Console c;
        c.Load("scripts/console.lua");
        EXPECT_EQ(LinesWith("Script file scripts/console.lua refused: os.execute is not "
                            "available to data files"),
                  1);
        EXPECT_FALSE(fs::exists("ran"));
        c.Shutdown();
    }
    Write("scripts/console.lua", "function Reach() return type(io) .. type(os.execute) end\n");
    console::Console c;
    c.Load("scripts/console.lua");
    // Called by a typed command, the file's function still sees what data sees.
    EXPECT_EQ(c.Command("r = Reach()"), 1);
    EXPECT_EQ(Text(c, "r"), "nilfunction");
    c.Shutdown();
}

namespace {

std::atomic<int> g_program_heard{0};
void ProgramHandler(int) { g_program_heard.fetch_add(1); }

}  // namespace

// A quit signal while a script of the data runs stops the script, and the program's own
// handler still hears it (the game then quits in order).
TEST_F(ConsoleScripts, AQuitSignalStopsAScriptAndStillReachesTheProgram) {
    Write("scripts/console.lua", "");
    console::Console c;
    c.Load("scripts/console.lua");
    ASSERT_NE(c.GetState(), nullptr);
    // A budget no script reaches here: only the signal ends it.
    const script::DataFileBudget saved = script::SetDataFileBudget({1LL << 50, 1e9, 64LL << 20});
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        luaplus::ClearInterrupt();  // a new run of the program
        struct sigaction program {
        }, before{};
        program.sa_handler = &ProgramHandler;
        sigemptyset(&program.sa_mask);
        ASSERT_EQ(sigaction(sig, &program, &before), 0);
        g_program_heard = 0;
        Captured().clear();
        std::atomic<bool> done{false};
        // Again and again until the script ends: the first may come before it started.
        std::thread terminal([&done, sig] {
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (!done) ::kill(::getpid(), sig);
            }
        });
        EXPECT_EQ(c.Do("while true do pcall(function() while true do end end) end",
                       "ui/loading.ui, widget Loading, event on_load"),
                  -1);
        done = true;
        terminal.join();
        EXPECT_EQ(LinesWith("Script of ui/loading.ui, widget Loading, event on_load interrupted"),
                  1);
        EXPECT_GE(g_program_heard.load(), 1);
        struct sigaction after {};
        ASSERT_EQ(sigaction(sig, &before, &after), 0);
        EXPECT_EQ(after.sa_handler, &ProgramHandler);  // put back as it was
        // The program is on its way out: a script started now stops at once.
        EXPECT_EQ(c.Do("z = 1", "the next event"), -1);
        EXPECT_EQ(LinesWith("Script of the next event interrupted"), 1);
    }
    script::SetDataFileBudget(saved);
    luaplus::ClearInterrupt();
    EXPECT_EQ(c.Do("y = 7"), 1);
    c.Shutdown();
}
