// The engine's work that data causes beside its calls, on the real program with the archive
// changed: the lines a screen's widgets print, texts laid out again (counters, a language loaded
// over thousands of texts), the set-up of many kept scripts ending together, the garbage a run
// leaves. Each is counted in units (luaplus::FrameShare's work, charged to the run that causes
// it) or bounded, so the work between two pictures stays within its bound whatever the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "application/game_application.h"
#include "core/data_limits.h"
#include "core/scripthelper.h"
#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/run_prices.h"
#include "shell/console.h"
#include "support/hostile_engine_files.h"
#include "support/hostile_program.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const char kClick[] = "ui/oxr_menu.ui, widget PLAY, event lmb_release";

class HostileDataWork : public vt_test::HostileProgram {
protected:
    GameApp* App() { return run_->App(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(run_->Frame());
    }
    // Four runs of a click making 256 counters each on the widgets of ui/counted.ui, counting
    // `from` to `to` over `seconds`, each ending with `end`.
    static void MakeCounters(double seconds, long long from, long long to, const std::string& end) {
        for (int r = 0; r < 4; ++r)
            ASSERT_EQ(GetConsole().RunData(
                          "local p = GetUIMan():GetPanel('Counted') for i = " +
                              std::to_string(1 + r * 256) + ", " + std::to_string((r + 1) * 256) +
                              " do AddNumCounter(p:GetWidgetByName('C' .. i), Vec2(0, " +
                              std::to_string(seconds) + "), " + std::to_string(from) + ", " +
                              std::to_string(to) + ", [==[" + end + "]==]) end",
                          kClick),
                      1)
                << r;
    }
    static lua_State* Console() { return GetConsole().GetState()->GetCState(); }
    static long long StateBytes() {
        return (long long)lua_gc(Console(), LUA_GCCOUNT, 0) * 1024 +
               lua_gc(Console(), LUA_GCCOUNTB, 0);
    }
};

// The menu's screen with 300 widgets more whose on_loads each print a thousand new lines of 200
// bytes: the widgets' lines share their file's bounds, 500 lines or 64 KB told, the rest counted
// in a few lines (before: each widget told its own 64 KB, an 18 MB log).
TEST_F(HostileDataWork, AScreensWidgetsShareTheirFilesBoundOfLines) {
    std::string widgets;
    for (int i = 0; i < 300; ++i)
        widgets += "  { Name = 'W" + std::to_string(i) +
                   "', Pos = { 0, 0 }, Size = { 0.01, 0.01 }, on_load = [==[for i = 1, 1000 do "
                   "print(('x'):rep(200) .. i) end]==] },\n";
    const Files files = {
        {"ui/oxr_menu.ui", vt_test::WithChildren(vt_test::Source("ui/oxr_menu.ui"), widgets)}};
    ASSERT_NO_FATAL_FAILURE(StartToMenu(files));
    ASSERT_NE(GetUIMan()->GetWidget("W299"), nullptr);
    long long told = 0, bytes = 0;
    for (const std::string& line : Log())
        if (line.rfind(std::string(200, 'x'), 0) == 0) {
            ++told;
            bytes += (long long)line.size();
        }
    EXPECT_GT(told, 0);
    EXPECT_LE(told, limits::kToldLines);
    EXPECT_LE(bytes, limits::kToldBytes + told * 32);  // the lines' level tags
    // The counts said, a few lines, each of one of the file's widgets.
    int counts = 0;
    for (const std::string& line : Log())
        if (line.find("more lines, not told one by one") != std::string::npos) {
            ++counts;
            EXPECT_NE(line.find("ui/oxr_menu.ui, widget W"), std::string::npos) << line;
        }
    EXPECT_GE(counts, 1);
    EXPECT_LE(counts, 6);
    EXPECT_LT(std::filesystem::file_size(env_->LogPath()), 1u << 20);
    QuitCleanly();
}

// 1,024 counters on as many text widgets, counting 0 to 100 over an hour: a number shown for many
// frames is laid out once, not again every frame (before: 1,024 layouts a frame). Counting to a
// billion, every frame shows new numbers: each laid out is counted in the frame's work, within
// the bound of the work between two pictures.
TEST_F(HostileDataWork, CountersLayTheirTextsOutWhenTheyChangeCountedInTheFramesWork) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu(vt_test::CountedPanel()));
    ASSERT_NO_FATAL_FAILURE(MakeCounters(3600, 0, 100, ""));
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    long long before = ui::WidgetText::LaidOut();
    ASSERT_NO_FATAL_FAILURE(Frames(30));
    EXPECT_LT(ui::WidgetText::LaidOut() - before, 1024);  // a number changes once in 36 s
    for (int i = 1; i <= 1024; ++i) GetUIMan()->GetWidget("C" + std::to_string(i))->DeleteMovers();

    ASSERT_NO_FATAL_FAILURE(MakeCounters(3600, 0, 1000000000, ""));
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    App()->ResetLongestPictureGap();
    before = ui::WidgetText::LaidOut();
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    const long long laid_out = ui::WidgetText::LaidOut() - before;
    EXPECT_GE(laid_out, 10 * 1024);
    EXPECT_GE(App()->GetMostWorkBetweenPictures(), 1024 * ui::WidgetText::LayoutUnits(1));
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    QuitCleanly();
}

// Twenty thousand texts on hidden panels, and a click loading the language again four times: every
// text is looked up and laid out again, the work charged before to the run that asks. The run
// pays for one load within its frame's share, then stops there, told in one line,
// so the texts laid out between two pictures stay within the bound of the work between them
// (before: 80,000 in one frame, charged a file's read each).
TEST_F(HostileDataWork, ALanguageLoadedAgainIsChargedItsTextsToTheRunThatAsks) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu(vt_test::TwentyThousandTexts("PLAY_TXT", true)));
    ASSERT_NE(GetUIMan()->GetPanel("Texts20"), nullptr);
    EXPECT_FALSE(GetUIMan()->GetPanel("Texts20")->GetIsVisible());
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    env_->ClearLog();
    const long long before = ui::WidgetText::LaidOut();
    GetConsole().RunData("for i = 1, 4 do LoadLanguage('english') end", kClick);
    const long long laid_out = ui::WidgetText::LaidOut() - before;
    EXPECT_GE(laid_out, 20000);
    EXPECT_LE(laid_out * ui::WidgetText::LayoutUnits(8), vt_test::kMostWorkBetweenPictures);
    EXPECT_GE(luaplus::FrameShare::Work(), 20000 * ui::WidgetText::LayoutUnits(8));
    // The run stopped at its frame's share, told in one line: at the next load's charge, or in
    // its hook right after the first.
    EXPECT_EQ(vt_test::LinesWith(Log(), "Script of " + std::string(kClick) + " refused"), 1);
    EXPECT_EQ(GetUIMan()->GetWidget("T1")->GetText(), "Play");
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    QuitCleanly();
}

// 1,024 counters of a second on as many widgets, each ending with a script, all ending in one
// frame: each run's set-up (the data environment, its guard, account and origin, its chunk) is
// counted in the frame's work, and every script runs (before: 1,024 runs counted 300 units each,
// their set-up nothing).
TEST_F(HostileDataWork, KeptScriptsEndingTogetherCountTheirRunsSetUp) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu(vt_test::CountedPanel()));
    ASSERT_NO_FATAL_FAILURE(MakeCounters(1, 0, 1, "Ended = (Ended or 0) + 1"));
    App()->ResetLongestPictureGap();
    ASSERT_TRUE(run_->FramesUntil(
        [] {
            return script::ToInt(script::GetGlobal(GetConsole().GetState(), "Ended"), 0) == 1024;
        },
        300));
    EXPECT_GE(App()->GetMostWorkBetweenPictures(), 512 * luaplus::kDataRunUnits);
    EXPECT_LE(App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    QuitCleanly();
}

// A click leaving ten megabytes of garbage (a table of 100,000 small tables, dropped as it ends):
// collected before the run ends, on its account and in its frame's work, not in the allocations
// of later runs (before: 17 MB left to later frames).
TEST_F(HostileDataWork, TheGarbageARunLeavesIsCollectedOnItsAccount) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu({}));
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    lua_gc(Console(), LUA_GCCOLLECT, 0);
    const long long before = StateBytes();
    ASSERT_EQ(GetConsole().RunData("local t = {} for i = 1, 100000 do t[i] = { i } end", kClick),
              1);
    EXPECT_LT(StateBytes() - before, 1 << 20);
    // The run's own work, and the collection's walk of what the state held.
    EXPECT_GE(luaplus::FrameShare::Work(), (8 << 20) / luaplus::kCollectedBytesPerUnit);
    ASSERT_NO_FATAL_FAILURE(Frames(2));
    QuitCleanly();
}

}  // namespace
