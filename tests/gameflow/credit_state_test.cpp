// The credits state: 17 staggered slots scrolling the lines of scripts/credits.lua from the
// bottom to the top, the list repeating, headings without their '*' and tinted.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/credit_state.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_widget.h"

using flowtest::GameFlowTest;
using gameflow::CreditState;

namespace {

std::string CreditsScreen(int slots) {
    std::string children;
    for (int i = 0; i < slots; ++i)
        children += "{ Name = 'Credits" + std::to_string(i) + "', Size = { 1, 0.05 } }, ";
    return "Panel = { Name = 'Credits', Size = { 1, 1 }, Children = { " + children + "} }";
}

class CreditStateTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        CloseFixtureFrame();  // the state draws whole frames
        PutText("ui/credits.ui", CreditsScreen(CreditState::kSlots));
    }
    // A list of `n` lines "L0".."L<n-1>", the first a heading.
    void WriteLines(int n) {
        std::string list = "CREDITS = { '*L0', ";
        for (int i = 1; i < n; ++i) list += "'L" + std::to_string(i) + "', ";
        PutText("scripts/credits.lua", list + "}");
    }
    CreditState* Start() {
        auto* credits =
            static_cast<CreditState*>(Flow()->AddState("credits", new CreditState(camera_.get())));
        Flow()->AddState("menu", new gameflow::UIState(camera_.get(), "", "", ""));
        Flow()->GoState("credits", 0.0f);
        Step();
        return credits;
    }
    static std::string TextOf(const CreditState* c, int slot) {
        return c->GetSlot(slot).widget->GetText();
    }
};

TEST_F(CreditStateTest, SlotsAreStaggeredFromTheTopToNearTheBottom) {
    WriteLines(20);
    CreditState* credits = Start();
    for (int s = 0; s < CreditState::kSlots; ++s) {
        ASSERT_NE(credits->GetSlot(s).widget, nullptr);
        EXPECT_EQ(TextOf(credits, s), s == 0 ? "L0" : "L" + std::to_string(s)) << s;
    }
    Step();
    // Slot s is at y = remaining / 7 s: slot 16 near 16/17 of the height. Slot 0 started at
    // the top, wrapped at once and now starts again at the bottom with line 17.
    EXPECT_NEAR(credits->GetSlot(16).widget->GetPosition().y, 16.0f / 17.0f, 0.01f);
    EXPECT_NEAR(credits->GetSlot(8).widget->GetPosition().y, 8.0f / 17.0f, 0.01f);
    EXPECT_EQ(TextOf(credits, 0), "L17");
    EXPECT_NEAR(credits->GetSlot(0).widget->GetPosition().y, 1.0f, 0.01f);
}

TEST_F(CreditStateTest, ListRepeatsLineZeroAfterTheLastLine) {
    WriteLines(20);
    CreditState* credits = Start();
    Step();  // slot 0 takes line 17
    // Slots 1, 2 and 3 wrap 7/17 s apart: lines 18, 19, then 0 again.
    float t = 0.0f;
    while (t < 3.0f * 7.0f / 17.0f + 0.1f) {
        Step();
        t += kStep;
    }
    EXPECT_EQ(TextOf(credits, 1), "L18");
    EXPECT_EQ(TextOf(credits, 2), "L19");
    EXPECT_EQ(TextOf(credits, 3), "L0");
    EXPECT_EQ(credits->GetNextLine(), 1);
    // A line takes 7 s to cross the screen.
    const float y = credits->GetSlot(3).widget->GetPosition().y;
    Step(int(3.5f / kStep));
    EXPECT_NEAR(credits->GetSlot(3).widget->GetPosition().y, y - 0.5f, 0.02f);
}

TEST_F(CreditStateTest, HeadingsLoseTheirStarAndAreTinted) {
    PutText("scripts/credits.lua", "CREDITS = { '*Makers', 'Ada', '**Two stars', 42, 'Bo' }");
    CreditState* credits = Start();
    ASSERT_EQ(credits->GetLines().size(), 5u);
    EXPECT_EQ(TextOf(credits, 0), "Makers");
    EXPECT_EQ(credits->GetSlot(0).widget->GetTextColor(), 0xFFFFFF80u);  // (1, 1, 0.5, 1)
    EXPECT_EQ(TextOf(credits, 1), "Ada");
    EXPECT_EQ(credits->GetSlot(1).widget->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(TextOf(credits, 2), "*Two stars");
    // Not a string: an empty line of the kind before it.
    EXPECT_EQ(credits->GetLines()[3].text, "");
    EXPECT_TRUE(credits->GetLines()[3].heading);
    EXPECT_FALSE(credits->GetLines()[4].heading);
}

TEST_F(CreditStateTest, AReloadedScreenKeepsItsLinesScrolling) {
    WriteLines(20);
    CreditState* credits = Start();
    Step(4);
    const std::string line5 = TextOf(credits, 5);
    EXPECT_EQ(TextOf(credits, 0), "L17");
    const ui::UIWidget* old_slot = credits->GetSlot(5).widget;
    const float y16 = credits->GetSlot(16).widget->GetPosition().y;
    GetUIMan()->RefreshActive();
    for (int s = 0; s < CreditState::kSlots; ++s) ASSERT_NE(credits->GetSlot(s).widget, nullptr);
    EXPECT_NE(credits->GetSlot(5).widget, old_slot);
    EXPECT_EQ(TextOf(credits, 5), line5);
    EXPECT_EQ(TextOf(credits, 0), "L17");
    EXPECT_EQ(credits->GetSlot(0).widget->GetTextColor(), 0xFFFFFFFFu);
    Step();  // and they keep moving up
    EXPECT_NEAR(credits->GetSlot(16).widget->GetPosition().y,
                y16 - kStep / CreditState::kLineSeconds, 1e-4f);
}

TEST_F(CreditStateTest, ReenteringStartsAgainFromTheFirstLine) {
    WriteLines(20);
    CreditState* credits = Start();
    Step(40);
    EXPECT_NE(credits->GetNextLine(), CreditState::kSlots % 20);
    Flow()->GoState("menu", 0.0f);
    Step();
    EXPECT_EQ(credits->GetNextLine(), 0);
    Flow()->GoState("credits", 0.0f);
    Step();
    EXPECT_EQ(TextOf(credits, 0), "L0");
    EXPECT_EQ(TextOf(credits, 5), "L5");
}

TEST_F(CreditStateTest, MissingScriptOrSlotsLeaveTheRestRunning) {
    CreditState* credits = Start();  // no scripts/credits.lua
    EXPECT_TRUE(log_.Has("Unable to load Credits !  [MSG_ERROR]"));
    EXPECT_EQ(credits->GetSlot(0).widget, nullptr);
    EXPECT_TRUE(credits->IsActive());  // entered all the same
    Step(10);

    Restart();
    PutText("ui/credits.ui", CreditsScreen(5));  // slots 5..16 have no widget
    WriteLines(3);
    credits = Start();
    EXPECT_EQ(credits->GetSlot(5).widget, nullptr);
    ASSERT_NE(credits->GetSlot(4).widget, nullptr);
    EXPECT_EQ(TextOf(credits, 4), "L1");  // five slots over three lines: 0 1 2 0 1
    const float y = credits->GetSlot(4).widget->GetPosition().y;
    Step(8);
    EXPECT_LT(credits->GetSlot(4).widget->GetPosition().y, y);

    // An empty list: the widgets keep their text and scroll.
    Restart();
    PutText("scripts/credits.lua", "CREDITS = {}");
    credits = Start();
    EXPECT_EQ(TextOf(credits, 0), "");
    Step(8);
    EXPECT_LT(credits->GetSlot(4).widget->GetPosition().y, 4.0f / 17.0f - 0.05f);
}

// A list whose lines stand at 1, 2, 4 ... 2^29 (set from the top down, so Lua reports a length
// of 2^29) scrolls its positions up to the bound, the missing ones empty lines; the 9 past it
// are told in two lines. A long real list (100,000 lines) is read whole and scrolls.
TEST_F(CreditStateTest, AHostileListIsReadAtOnceAndARealLongListWhole) {
    PutText("scripts/credits.lua",
            "CREDITS = {} for k = 29, 0, -1 do CREDITS[2^k] = '*L' .. k end");
    CreditState* credits = Start();
    ASSERT_EQ(credits->GetLines().size(), size_t(CreditState::kMaxLines));
    EXPECT_EQ(credits->GetLines()[0].text, "L0");
    EXPECT_EQ(credits->GetLines()[2].text, "");  // position 3
    EXPECT_EQ(credits->GetLines().back().text, "L20");
    const std::string past =
        "is past the credits' " + std::to_string(CreditState::kMaxLines) + " lines; dropped";
    EXPECT_EQ(log_.Count("scripts/credits.lua: row 2097152: " + past), 1);
    EXPECT_EQ(log_.Count(past + " (9 times in all)"), 1);

    Restart();
    PutText("ui/credits.ui", CreditsScreen(CreditState::kSlots));
    PutText("scripts/credits.lua", "CREDITS = {} for i = 1, 100000 do CREDITS[i] = 'L' .. i end");
    log_.Clear();
    credits = Start();
    ASSERT_EQ(credits->GetLines().size(), 100000u);
    EXPECT_EQ(credits->GetLines()[2048].text, "L2049");
    EXPECT_EQ(credits->GetLines().back().text, "L100000");
    EXPECT_EQ(TextOf(credits, 0), "L1");
    EXPECT_EQ(TextOf(credits, 16), "L17");
    EXPECT_EQ(log_.Count("CREDITS has"), 0) << log_.All();
    EXPECT_TRUE(credits->IsActive());
    Step(3);
}

}  // namespace
