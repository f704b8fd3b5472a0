// What all of data's runs hold together, on the real program with the archive changed: clicks
// each setting texts of 4 KB on the widgets of twenty panels, one after another from where the
// last click stopped (every run within its own bound, each stopped by its frame's share) hold no
// more than the bound of everything data holds; past it each run is refused in one line, the
// memory stays bounded, the frames keep coming, and what a screen freed is free again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "application/game_application.h"
#include "core/scripthelper.h"
#include "platform/luaplus/data_made.h"
#include "shell/console.h"
#include "support/hostile_program.h"
#include "support/resident_memory.h"

namespace {

// A click setting texts of 4 KB on the widgets in turn, from the first of panel Texts1 on, each
// click from where the last one stopped, until its frame's share stops it.
const char kFillOn[] =
    "local t = string.rep('x', 4095) Filled = Filled or 0 while true do "
    "local p = GetUIMan():GetPanel('Texts' .. (math.floor(Filled / 1000) + 1)) "
    "p:GetWidgetByName('T' .. (Filled % 1000 + 1)):SetText(t) Filled = Filled + 1 end";

// The click on panel `r` alone: texts of 4 KB on its thousand widgets.
std::string Fill(int r) {
    return "local t = string.rep('x', 4095) local p = GetUIMan():GetPanel('Texts" +
           std::to_string(r) + "') for i = 1, 1000 do p:GetWidgetByName('T' .. i):SetText(t) end";
}

class HostileTotals : public vt_test::HostileProgram {};

TEST_F(HostileTotals, WhatAllRunsKeepIsBoundedTogetherAndFreedWithItsThings) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu(vt_test::TwentyThousandTexts()));
    ASSERT_NE(GetUIMan()->GetPanel("Texts20"), nullptr);
    const long long kept_before = luaplus::DataMade::HeldInAll();
    const long long resident = vt_test::ResidentBytes();
    const std::string origin = "ui/texts1.ui, widget T1, event lmb_release";
    const std::string at_its_bound = Refused(
        origin, "Widget:SetText: what data holds, all runs together, is at its bound of 64 MB");
    // The clicks fill what data may hold (a thousand texts about 33 MB; laying out texts of 4 KB,
    // a click's frame pays for about 60), each later one is refused once it reaches the bound.
    int refused = 0, runs = 0;
    for (; runs < 300 && vt_test::LinesWith(Log(), at_its_bound) < 3; ++runs) {
        refused += GetConsole().RunData(kFillOn, origin) != 1;
        EXPECT_LE(luaplus::DataMade::HeldInAll(), luaplus::DataMade::kHeldInAll);
        ASSERT_TRUE(run_->Frame());
    }
    const int at_bound = vt_test::LinesWith(Log(), at_its_bound);
    EXPECT_EQ(at_bound, 3) << runs << " runs";
    const int filled = script::ToInt(script::GetGlobal(GetConsole().GetState(), "Filled"), 0);
    EXPECT_GT(filled, 1000);
    EXPECT_LT(filled, 3000);
    // Every run is refused: at its frame's share before the bound, at the bound after.
    EXPECT_EQ(refused, runs);
    EXPECT_EQ(at_bound + vt_test::LinesWith(Log(), Refused(origin,
                                                           "script ran too long for one "
                                                           "frame")),
              refused);
    EXPECT_GT(luaplus::DataMade::HeldInAll(), luaplus::DataMade::kHeldInAll / 2);
    // Memory: what the texts keep, and no more (the twenty runs kept 700 MB).
    EXPECT_LT(vt_test::ResidentBytes() - resident, 2 * luaplus::DataMade::kHeldInAll);
    // The frames lay the texts out and keep coming.
    run_->App()->ResetLongestPictureGap();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run_->Frame());
    EXPECT_LE(run_->App()->GetMostWorkBetweenPictures(), vt_test::kMostWorkBetweenPictures);
    // What the engine frees is free again: the texts of one panel set anew by the game's own
    // code, the widgets of another deleted; a later run keeps its texts again.
    const long long full = luaplus::DataMade::HeldInAll();
    ASSERT_EQ(
        GetConsole().Command("local p = GetUIMan():GetPanel('Texts1') "
                             "for i = 1, 1000 do p:GetWidgetByName('T' .. i):SetText('') end"),
        1);
    EXPECT_LT(luaplus::DataMade::HeldInAll(), full);
    ASSERT_EQ(GetConsole().Command("local p = GetUIMan():GetPanel('Texts2') for i = 1, 1000 do "
                                   "p:DeleteChild(p:GetWidgetByName('T' .. i), true) end"),
              1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_->Frame());
    // What is left is what the run stopped at the bound had set.
    EXPECT_LT(luaplus::DataMade::HeldInAll() - kept_before,
              full - luaplus::DataMade::kHeldInAll / 2);
    const long long freed = luaplus::DataMade::HeldInAll();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_->Frame());
    GetConsole().RunData(Fill(4), origin);
    EXPECT_GT(luaplus::DataMade::HeldInAll(), freed);
    EXPECT_EQ(vt_test::LinesWith(Log(), at_its_bound), at_bound);
    QuitCleanly();
}

}  // namespace
