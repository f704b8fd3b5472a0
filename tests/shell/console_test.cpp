// The developer console: the long-lived Lua state, history, typed commands and key bindings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <stb/stb_image_write.h>

#include "core/log.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_keys.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "support/console_fixture.h"
#include "support/font_test_util.h"
#include "support/test_files.h"

namespace vk = win32::vk;

namespace {

class ConsoleTest : public consoletest::ConsoleFixture {
protected:
    static void Type(console::Console& c, const std::string& text) {
        for (unsigned char ch : text) c.OnChar(ch);
    }
    static double Number(console::Console& c, const char* name) {
        return c.GetState()->GetGlobal(name).GetNumber(-1.0);
    }
};

}  // namespace

TEST_F(ConsoleTest, DoRunsOnlyWhileTheStateExists) {
    console::Console c;
    EXPECT_EQ(c.Do("x = 1"), 0);
    EXPECT_TRUE(c.GetHistory().empty());

    Write("scripts/console.lua", "function Twice(v) return v * 2 end\n");
    c.Load("scripts/console.lua");
    ASSERT_NE(c.GetState(), nullptr);
    EXPECT_EQ(c.Do("x = Twice(21)"), 1);  // functions of the console file stay available
    EXPECT_EQ(Number(c, "x"), 42.0);
    EXPECT_EQ(c.GetHistory().back(), "x = Twice(21)");
    EXPECT_EQ(c.Do(""), 0);

    c.Shutdown();
    EXPECT_EQ(c.Do("x = 2"), 0);
    EXPECT_EQ(c.GetState(), nullptr);
}

TEST_F(ConsoleTest, LuaErrorsGoToTheLogAndTheConsoleGoesOn) {
    console::Console c;
    Write("scripts/console.lua", "");
    c.Load("scripts/console.lua");
    EXPECT_EQ(c.Do("error('boom')"), -1);
    EXPECT_TRUE(Logged("boom"));
    EXPECT_TRUE(Logged("[MSG_SCRIPT]"));
    EXPECT_EQ(c.Do("this is not lua"), -1);
    EXPECT_EQ(c.Do("y = 3"), 1);
    EXPECT_EQ(Number(c, "y"), 3.0);
}

TEST_F(ConsoleTest, ReadsItsLayoutFromTheConsoleFile) {
    console::Console c;
    Write("scripts/console.lua", "Console = { TextHeight = 0.5, BackgroundHeight = 'tall' }\n");
    c.Load("scripts/console.lua");
    EXPECT_FLOAT_EQ(c.GetTextHeight(), 0.5f);
    EXPECT_FLOAT_EQ(c.GetPromptPos(), 0.4f);
    EXPECT_FLOAT_EQ(c.GetBackgroundHeight(), 0.45f);

    // A missing file is logged and the state still runs strings.
    console::Console d;
    d.Load("scripts/none.lua");
    EXPECT_TRUE(Logged("Unable to open Console file scripts/none.lua"));
    EXPECT_EQ(d.Do("z = 1"), 1);
}

TEST_F(ConsoleTest, HistoryKeepsTheLastFiftyLines) {
    console::Console c;
    for (int i = 1; i <= 51; ++i) c.AddLine("line " + std::to_string(i) + "\n");
    c.AddLine("");
    ASSERT_EQ(c.GetHistory().size(), 50u);
    EXPECT_EQ(c.GetHistory().front(), "line 2");
    EXPECT_EQ(c.GetHistory().back(), "line 51");
}

TEST_F(ConsoleTest, LogLinesReachTheConsoleAndTheNextSink) {
    console::Console& c = GetConsole();
    Write("scripts/console.lua", "");
    c.Load("scripts/console.lua");  // puts the console in front of the test's sink
    VT_LOG(MSG_COMMENT, "a line for the console");
    ASSERT_FALSE(c.GetHistory().empty());
    EXPECT_NE(c.GetHistory().back().find("a line for the console"), std::string::npos);
    EXPECT_EQ(c.GetHistory().back().back(), ']');  // the trailing newline is gone
    EXPECT_TRUE(Logged("a line for the console"));

    // Typed commands reach the console through GetConsole and its method "do", which runs its
    // text as data.
    EXPECT_EQ(c.Command("GetConsole()['do'](GetConsole(), 'w = 7')"), 1);
    EXPECT_EQ(Number(c, "w"), 7.0);
    c.Shutdown();
}

TEST_F(ConsoleTest, F11OpensTypingRunsAndArrowsWalkTheCommands) {
    console::Console c;
    Write("scripts/console.lua", "");
    c.Load("scripts/console.lua");
    Type(c, "ignored");
    EXPECT_EQ(c.GetInputLine(), "");
    Key(c, vk::F11);
    ASSERT_TRUE(c.IsOpen());

    Type(c, "a = 1 + 1x");
    c.OnChar(233);  // é: typed as its two UTF-8 bytes, and taken back whole
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 1x\xC3\xA9");
    Key(c, vk::Back);
    Key(c, vk::Back);
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 1");
    const size_t before = c.GetHistory().size();
    Key(c, vk::Return);
    EXPECT_EQ(Number(c, "a"), 2.0);
    EXPECT_EQ(c.GetInputLine(), "");
    // Once by Enter and once more by the echo of Do.
    ASSERT_EQ(c.GetHistory().size(), before + 2);
    EXPECT_EQ(c.GetHistory().back(), "a = 1 + 1");

    Key(c, vk::Up);
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 1");
    Key(c, vk::Down);  // one command: Down does nothing
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 1");

    Key(c, vk::Back);
    Type(c, "5");
    Key(c, vk::Return);
    EXPECT_EQ(Number(c, "a"), 6.0);
    Key(c, vk::Up);
    Key(c, vk::Up);
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 1");
    Key(c, vk::Up);  // stays at the oldest
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 1");
    Key(c, vk::Down);
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 5");
    Key(c, vk::Down);
    EXPECT_EQ(c.GetInputLine(), "a = 1 + 5");

    Key(c, vk::F11);
    EXPECT_FALSE(c.IsOpen());
}

TEST_F(ConsoleTest, KeyBindingsRunWhetherOpenClosedOrDisabled) {
    console::Console c;
    Write("scripts/console.lua", "n = 0\n");
    c.Load("scripts/console.lua");
    c.BindKey(vk::F4, "n = n + 1");
    c.BindKey('Q', "q = 1");
    Key(c, vk::F4);
    EXPECT_EQ(Number(c, "n"), 1.0);
    Key(c, vk::F11);
    Key(c, vk::F4);
    EXPECT_EQ(Number(c, "n"), 2.0);
    c.SetDisabled(true);
    Key(c, vk::F11);
    EXPECT_TRUE(c.IsOpen());  // disabled: F11 does nothing
    Key(c, vk::F4);
    EXPECT_EQ(Number(c, "n"), 3.0);
    c.BindKey(vk::F4, "n = n + 10");
    ASSERT_EQ(c.GetBindings().size(), 2u);
    Key(c, vk::F4);
    EXPECT_EQ(Number(c, "n"), 13.0);
    EXPECT_EQ(c.GetHistory().back(), "n = n + 10");  // echoed

    // Disabled: F11 neither opens nor closes it.
    c.SetDisabled(false);
    Key(c, vk::F11);
    EXPECT_FALSE(c.IsOpen());
    c.SetDisabled(true);
    Key(c, vk::F11);
    EXPECT_FALSE(c.IsOpen());
}

TEST_F(ConsoleTest, DrawsHistoryAndInputOnlyWhenOpenWithADefaultFont) {
    fonttest::FakeRenderer renderer;
    ASSERT_TRUE(renderer.started);
    UpdateScreenGlobals(1024, 768);
    std::vector<uint8_t> blue(4 * 4 * 4, 0x80);
    std::filesystem::create_directories("ui_img");
    ASSERT_TRUE(stbi_write_png("ui_img/blue.png", 4, 4, 4, blue.data(), 16));
    console::Console c;
    Write("scripts/console.lua", "");
    c.Load("scripts/console.lua");
    for (int i = 0; i < 60; ++i) c.AddLine("history line " + std::to_string(i));
    fonttest::GridFont* font = new fonttest::GridFont();
    FontManager& fonts = FontManager::GetInstance();
    fonts.Add("Grid", std::unique_ptr<Font>(font));

    // Closed, disabled or without a default font: nothing is drawn.
    renderer.fake->ClearCalls();
    c.Render();
    Key(c, vk::F11);
    c.Render();
    EXPECT_EQ(renderer.Calls("DrawPrimitive"), 0);
    fonts.SetDefaultFont(font);
    c.SetDisabled(true);
    c.Render();
    EXPECT_EQ(renderer.Calls("DrawPrimitive"), 0);
    c.SetDisabled(false);

    Type(c, "typed");
    c.Render();
    // The background, then history lines from the newest until the text height is used up
    // (20-pixel lines, a whole line apart, in 0.35 of 768), then the input line.
    const int lines = int(0.35f * 768.0f / 20.0f) + 1;
    EXPECT_EQ(renderer.Calls("DrawPrimitive"), 1 + lines + 1);
    EXPECT_TRUE(fonts.GetQueue().empty());
    fonts.Shutdown();
    c.Shutdown();
}

TEST_F(ConsoleTest, AnEndlessConsoleFileIsRefusedAndTheConsoleStillWorks) {
    const script::DataFileBudget saved = script::SetDataFileBudget({1'000'000, 10.0});
    Write("scripts/console.lua", "Console = { TextHeight = 0.9 }\nwhile true do end\n");
    console::Console c;
    c.Load("scripts/console.lua");
    script::SetDataFileBudget(saved);
    EXPECT_TRUE(Logged("Script file scripts/console.lua refused: script ran too long"));
    EXPECT_TRUE(Logged("Unable to open Console file scripts/console.lua"));
    ASSERT_NE(c.GetState(), nullptr);
    // Typed commands run without the file's budget: far more than a million instructions.
    EXPECT_EQ(c.Command("n = 0 for i = 1, 3000000 do n = n + 1 end"), 1);
    EXPECT_EQ(Number(c, "n"), 3000000.0);
}

std::atomic<int> g_typed_program_heard{0};
void TypedProgramHandler(int) { g_typed_program_heard.fetch_add(1); }

// Ctrl+C in the terminal, or SIGTERM, while a typed command runs: the command stops, and the
// signal reaches the program's own handler (an orderly quit, the save written), which is in
// place again afterwards.
TEST_F(ConsoleTest, AnEndlessCommandStopsOnAQuitSignalWhichReachesTheProgram) {
    Write("scripts/console.lua", "");
    console::Console c;
    c.Load("scripts/console.lua");
    ASSERT_NE(c.GetState(), nullptr);
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        luaplus::ClearInterrupt();
        struct sigaction program {
        }, before{};
        program.sa_handler = &TypedProgramHandler;
        sigemptyset(&program.sa_mask);
        ASSERT_EQ(sigaction(sig, &program, &before), 0);
        g_typed_program_heard = 0;
        // The command catches errors itself, so only raising on every instruction after the
        // interrupt gets it out.
        std::thread terminal([sig] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(::getpid(), sig);
        });
        EXPECT_EQ(c.Command("while true do pcall(function() while true do end end) end"), -1);
        terminal.join();
        EXPECT_TRUE(Logged("Console command interrupted"));
        EXPECT_EQ(g_typed_program_heard.load(), 1);
        struct sigaction after {};
        ASSERT_EQ(sigaction(sig, &before, &after), 0);
        EXPECT_EQ(after.sa_handler, &TypedProgramHandler);
    }
    luaplus::ClearInterrupt();
    EXPECT_EQ(c.Do("y = 7"), 1);
    EXPECT_EQ(Number(c, "y"), 7.0);
}
