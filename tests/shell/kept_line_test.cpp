// The one line of kept scripts: the data's delayed scripts and its kept scripts that may not run at
// once (here movers' ends) share one bound, told once, beside the engine's own share, and wait in
// one order: a mover's end takes its place behind the data's scripts due before it, its mover
// waiting, finished, until the end ran; a mover that goes takes its waiting end with it.
#include <gtest/gtest.h>

#include <string>

#include "core/data_limits.h"
#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_mover.h"

using flowtest::GameFlowTest;
using Source = gameflow::GameFlowManager::ScriptSource;

namespace {

class KeptLine : public GameFlowTest {
protected:
    static constexpr long long kShare = limits::kKeptScripts;
    static constexpr long long kPerFrame = limits::kKeptScriptsPerFrame;

    void SetUp() override {
        GameFlowTest::SetUp();
        Begin();
    }
    // A state and a screen of two widgets, A and B, named so in Lua.
    void Begin() {
        Restart();
        AddRecording("a");
        Flow()->GoState("a", 0.0f);
        Step();
        ASSERT_EQ(Flow()->GetCurrentStateName(), "a");
        ui::UIWidget* panel =
            LoadPanel("ui/kept.ui",
                      "Panel = { Name = 'P', Size = { 1, 1 }, Children = { "
                      "{ Name = 'A', Size = { 0.1, 0.1 } }, { Name = 'B', Size = { 0.1, 0.1 } } "
                      "} }");
        ASSERT_NE(panel, nullptr);
        a_ = panel->GetWidgetByName("A");
        b_ = panel->GetWidgetByName("B");
        ASSERT_NE(a_, nullptr);
        ASSERT_NE(b_, nullptr);
        ASSERT_TRUE(
            Lua("A = GetUIMan():GetWidget('A') B = GetUIMan():GetWidget('B') "
                "n = 0 ran = '' ends = 0 own = 0"));
        log_.Lines().clear();
    }
    // A frame as the program runs it: the screen's widgets tick in the state's update, then the
    // frame ends with the line's due scripts.
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            GetUIMan()->Update(kStep);
            Step();
        }
    }
    int Told() { return log_.Count("not kept: the line's share for scripts is full"); }

    ui::UIWidget* a_ = nullptr;
    ui::UIWidget* b_ = nullptr;
};

// The line full of the data's due scripts: the ends of two movers that may not run at once are
// refused as the delayed scripts past the bound were, in the same count, told in one line for
// all; the movers finish without them, and the engine's own delayed script runs on time.
TEST_F(KeptLine, DelayedAndKeptScriptsOfTheDataShareOneBoundToldOnce) {
    ASSERT_TRUE(
        Lua("for i = 1, " + std::to_string(kShare + 76) + " do DelayScript('n = n + 1', 0) end"));
    EXPECT_EQ(Flow()->GetRefusedScriptCount(Source::kScripts), 76);
    // Each runs its end on the tick after it became first.
    ASSERT_TRUE(Lua("AddUIScript(A, 'ends = ends + 1') AddUIScript(B, 'ends = ends + 1')"));
    int callbacks = 0;
    for (ui::UIWidget* w : {a_, b_})
        w->GetFirstMover()->SetCallback([&callbacks](ui::UIMover*) { ++callbacks; });
    Frame();  // a frame's share runs; the rest are due and wait
    ASSERT_EQ(Number("n"), double(kPerFrame));
    ASSERT_TRUE(
        Lua("for i = 1, " + std::to_string(kPerFrame) + " do DelayScript('n = n + 1', 100) end"));
    ASSERT_EQ(Flow()->GetDelayedScriptCount(Source::kScripts), kShare);
    ASSERT_TRUE(Flow()->DelayScript("own = own + 1", 0.0f));
    Frame();
    EXPECT_EQ(Number("own"), 1.0);
    EXPECT_EQ(Number("ends"), 0.0);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(Flow()->GetRefusedScriptCount(Source::kScripts), 78);
    EXPECT_EQ(Flow()->GetRefusedScriptCount(Source::kEngine), 0);
    EXPECT_EQ(Told(), 1) << log_.All().substr(0, 2000);
    Frame(2);
    EXPECT_FALSE(a_->HasMovers());
    EXPECT_FALSE(b_->HasMovers());
    Flow()->Shutdown();
    EXPECT_EQ(log_.Count("Scripts not kept, the line's share for scripts being full: "
                         "78 in all"),
              1)
        << log_.All().substr(0, 2000);
}

// Sixty delayed scripts due at once run sixteen a frame. A mover ending in the third frame finds
// 28 of them due: its end waits behind them and runs after the sixtieth, and then its callback.
// Cleared, or deleted, while its end waits, the mover takes the end with it.
TEST_F(KeptLine, AMoversEndWaitsItsTurnBehindDueScriptsAndGoesWithItsMover) {
    const std::string sixty(60, 'd');
    const struct {
        const char* name;
        void (*meanwhile)(ui::UIWidget*);
        std::string ran;
    } cases[] = {
        {"left to run", [](ui::UIWidget*) {}, sixty + "e"},
        {"its movers cleared", [](ui::UIWidget* w) { w->ClearMovers(); }, sixty},
        {"its movers deleted", [](ui::UIWidget* w) { w->DeleteMovers(); }, sixty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Begin());
        ASSERT_TRUE(Lua("for i = 1, 60 do DelayScript('ran = ran .. \"d\"', 0) end"));
        Frame();
        ASSERT_EQ(String("ran"), std::string(kPerFrame, 'd'));
        ASSERT_TRUE(Lua("AddUIScript(A, 'ran = ran .. \"e\"')"));
        std::string at_callback = "<not called>";
        a_->GetFirstMover()->SetCallback([&](ui::UIMover*) { at_callback = String("ran"); });
        Frame(2);  // it becomes first, then ends
        EXPECT_EQ(String("ran"), std::string(3 * kPerFrame, 'd'));
        EXPECT_EQ(at_callback, "<not called>");
        ASSERT_EQ(a_->GetMoverCount(), 1u);
        EXPECT_TRUE(a_->GetFirstMover()->EndWaits());
        EXPECT_EQ(Flow()->GetDelayedScriptCount(Source::kScripts), 60 - 3 * kPerFrame + 1);
        c.meanwhile(a_);
        Frame(3);
        EXPECT_EQ(String("ran"), c.ran);
        EXPECT_EQ(at_callback, c.ran == sixty ? "<not called>" : c.ran);
        EXPECT_EQ(Flow()->GetDelayedScriptCount(), 0u);
        EXPECT_FALSE(a_->HasMovers());
    }
}

// Data spends its whole share of a frame: the engine's own delayed scripts due in that frame
// still run, in order, and none is lost; the data's wait for the next frame. Each frame is
// presented, as the program's are.
TEST_F(KeptLine, TheEnginesScriptsRunWhateverDataSpentOfTheFrame) {
    auto present = [] {
        luaplus::FrameShare::NewFrame();
        Frame();
    };
    luaplus::FrameShare::NewFrame();
    ASSERT_TRUE(Lua("order = ''"));
    ASSERT_TRUE(Flow()->DelayScript("order = order .. 'e1'", 0.0f));
    ASSERT_TRUE(Lua("DelayScript('order = order .. \"d\"', 0)"));
    ASSERT_TRUE(Flow()->DelayScript("order = order .. 'e2'", 0.0f));
    // A script of the data spends the frame's share for data.
    EXPECT_EQ(GetConsole().RunData("while true do end", "ui/kept.ui, widget A, event mouse_over"),
              -1);
    ASSERT_FALSE(luaplus::FrameShare::AllowsStart());
    Frame();
    EXPECT_EQ(String("order"), "e1e2");
    EXPECT_EQ(Flow()->GetDelayedScriptCount(Source::kEngine), 0);
    present();
    EXPECT_EQ(String("order"), "e1e2d");
    EXPECT_EQ(log_.Count("Script of ui/kept.ui, widget A, event mouse_over refused: script ran "
                         "too long for one frame"),
              1);
    EXPECT_EQ(log_.Count("refused"), 1) << log_.All().substr(0, 2000);
    luaplus::FrameShare::End();
}

}  // namespace
