// An end script runs before what follows it in the same frame, however many kept scripts of the
// data wait for the frame's share: the transition's before the state switch, on the real program
// with the menu's widgets counting through forty counters each whose ends each work nine
// twentieths of a frame's share, more of them due every frame than the share runs.
#include <gtest/gtest.h>

#include <string>

#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/archive_files.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/test_files.h"

namespace {

// The menu's widgets beside PLAY, each given a chain of counters by a script of its own.
const char* const kCounting[] = {"MenuLogo", "MenuTagline", "PlayerName", "MenuCard",
                                 "PLAYERS",  "SETTINGS",    "CREDITS",    "QUIT"};

class EndScriptOrder : public harness::ProgramFrames {
protected:
    // The first line with `text` in the log; -1 when none has it.
    int LineOf(const std::string& text) const {
        const std::vector<std::string>& log = env_.LogLines();
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].find(text) != std::string::npos) return int(i);
        return -1;
    }
};

// Play on a menu where kept scripts wait: the transition's end script (the data's GoToState
// given one) still runs in the menu, before the menu is left and the shop entered.
TEST_F(EndScriptOrder, ATransitionsEndScriptRunsBeforeTheSwitchWhileKeptScriptsWait) {
    std::string console = vt_test::ReadFile(VT_SOURCE_DIR "/data/scripts/console.lua");
    const std::string plain = "SetTransitionEffect(\"fade\", name, \"\")";
    const size_t at = console.find(plain);
    ASSERT_NE(at, std::string::npos);
    console.replace(at, plain.size(),
                    "SetTransitionEffect(\"fade\", name, "
                    "\"LOG('end script runs in state ' .. GetCurrentState())\")");
    ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, {{"scripts/console.lua", console}}));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(gamekit::ReturningPlayer("Ann", false));
    env_.ClearLog();
    // The menu asks once whether to play against the clock; the answer starts the transition.
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    // Forty counters on each widget, one after the other, whose ends work nine twentieths of a
    // frame's share: more ends fall due than the two a frame's share runs, and the rest wait,
    // for some seconds.
    ASSERT_EQ(GetConsole().RunData("function Busy() for i = 1, " +
                                       std::to_string(luaplus::FrameShare::kUnits * 9 / 20) +
                                       " do end end",
                                   "ui/oxr_menu.ui, widget MenuLogo, event on_load"),
              1);
    for (const char* widget : kCounting)
        ASSERT_EQ(GetConsole().RunData(
                      std::string("local w = GetUIMan():GetWidget('") + widget +
                          "') for i = 1, 40 do AddNumCounter(w, Vec2(0, 0), "
                          "0, 1, 'Busy()') end",
                      std::string("ui/oxr_menu.ui, widget ") + widget + ", event lmb_release"),
                  1)
            << widget;
    ASSERT_TRUE(RunFrames(3));
    ASSERT_GT(GetConsole().Kept().Count(), 0u);
    ClickAt("YesWidget", 0);
    ASSERT_TRUE(
        RunUntil([this] { return State() == "shop" && LineOf("end script runs in state ") >= 0; }));
    const int script = LineOf("end script runs in state ");
    const int exit = LineOf("Exiting game state menu");
    const int enter = LineOf("Entering game state shop");
    ASSERT_GE(script, 0);
    EXPECT_NE(env_.LogLines()[size_t(script)].find("end script runs in state menu"),
              std::string::npos)
        << env_.LogLines()[size_t(script)];
    EXPECT_LT(script, exit);
    EXPECT_LT(exit, enter);
}

}  // namespace
