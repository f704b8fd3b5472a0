// Screen transitions: the patterns of the seven kinds, what they draw on the recording device,
// the timeline of out-half, switch and in-half on the game flow's frames, the UI's input while
// one runs, unknown kinds, random kinds and transition buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "core/data_limits.h"
#include "core/data_run.h"
#include "gameflow/transition.h"
#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_widget.h"

using flowtest::GameFlowTest;
using gameflow::GameTransition;
using gameflow::GameTransitionCircle;
using gameflow::GameTransitionGrid;
using gameflow::GameTransitionXWipe;

namespace {

// A half whose moving part is at progress p.
template <class Kind>
std::unique_ptr<Kind> AtProgress(float p, bool reverse) {
    auto half = std::make_unique<Kind>("kind");
    half->GetMainCounter().remaining = half->GetMainCounter().total * (1.0f - p);
    half->SetReverse(reverse);
    return half;
}

template <class Kind>
int CoveredCells(const std::unique_ptr<Kind>& half) {
    int n = 0;
    for (int i = 0; i < GameTransitionGrid::kColumns; ++i)
        for (int j = 0; j < GameTransitionGrid::kRows; ++j) n += half->IsCellCovered(i, j);
    return n;
}

TEST(TransitionPattern, GridWipesDiagonallyFromTheTopLeft) {
    // Out-half: cells with i + j <= trunc(100 p); in-half: i + j >= trunc(100 p).
    struct Case {
        float p;
        int out, in;
    };
    // Cells with i + j <= 50 in a 60 x 40 grid: sum over j of min(60, 51 - j) for j < 40.
    int upTo50 = 0;
    for (int j = 0; j < 40; ++j) upTo50 += std::min(60, std::max(0, 51 - j));
    int from50 = 0;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 40; ++j) from50 += i + j >= 50;
    for (const Case& c : {Case{0.0f, 1, 2400}, Case{0.5f, upTo50, from50}, Case{1.0f, 2400, 0}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(CoveredCells(AtProgress<GameTransitionGrid>(c.p, false)), c.out);
        EXPECT_EQ(CoveredCells(AtProgress<GameTransitionGrid>(c.p, true)), c.in);
    }
}

TEST(TransitionPattern, CircleGrowsFromTheCentreCell) {
    const auto start = AtProgress<GameTransitionCircle>(0.0f, false);
    EXPECT_EQ(CoveredCells(start), 1);
    EXPECT_TRUE(start->IsCellCovered(30, 20));
    // At 0.5 the disc has a radius of 18.03 cells around (30, 20).
    const auto half = AtProgress<GameTransitionCircle>(0.5f, false);
    for (auto cell : {std::pair<int, int>{48, 20}, {12, 20}, {30, 38}, {30, 2}, {43, 32}})
        EXPECT_TRUE(half->IsCellCovered(cell.first, cell.second))
            << cell.first << "," << cell.second;
    for (auto cell : {std::pair<int, int>{49, 20}, {11, 20}, {30, 39}, {30, 1}, {0, 0}})
        EXPECT_FALSE(half->IsCellCovered(cell.first, cell.second))
            << cell.first << "," << cell.second;
    int inside = 0;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 40; ++j) inside += std::hypot(30.0 - i, 20.0 - j) <= 18.0;
    EXPECT_GE(CoveredCells(half), inside);
    EXPECT_EQ(CoveredCells(AtProgress<GameTransitionCircle>(1.0f, false)), 2400);
    // The in-half uncovers from the centre out.
    const auto in = AtProgress<GameTransitionCircle>(0.5f, true);
    EXPECT_FALSE(in->IsCellCovered(30, 20));
    EXPECT_TRUE(in->IsCellCovered(0, 0));
}

TEST(TransitionPattern, XWipeBandsOfFourRowsComeFromAlternateSides) {
    const auto out = AtProgress<GameTransitionXWipe>(0.5f, false);
    for (int row : {0, 3, 8, 11, 16, 19}) {  // from the right: k = 60 - i <= 30
        SCOPED_TRACE(row);
        EXPECT_TRUE(out->IsCellCovered(59, row));
        EXPECT_TRUE(out->IsCellCovered(30, row));
        EXPECT_FALSE(out->IsCellCovered(29, row));
        EXPECT_FALSE(out->IsCellCovered(0, row));
    }
    for (int row : {4, 7, 12, 15, 36, 39}) {  // from the left: k = i <= 30
        SCOPED_TRACE(row);
        EXPECT_TRUE(out->IsCellCovered(0, row));
        EXPECT_TRUE(out->IsCellCovered(30, row));
        EXPECT_FALSE(out->IsCellCovered(31, row));
        EXPECT_FALSE(out->IsCellCovered(59, row));
    }
    const auto in = AtProgress<GameTransitionXWipe>(0.5f, true);
    EXPECT_TRUE(in->IsCellCovered(29, 0));
    EXPECT_FALSE(in->IsCellCovered(31, 0));
    EXPECT_EQ(CoveredCells(AtProgress<GameTransitionXWipe>(1.0f, false)), 2400);
}

TEST(TransitionPattern, HalvesRunTheirMovingPartThenTheHold) {
    struct Case {
        const char* kind;
        int updates;  // updates of 1/16 s until the half has finished
    };
    gameflow::TransitionManager manager;
    for (const Case& c : {Case{"fade", 14}, Case{"fadewhite", 6}, Case{"iris", 14}}) {
        SCOPED_TRACE(c.kind);
        manager.StartTransition(c.kind, "", "", nullptr);
        GameTransition* out = manager.GetOutHalf();
        ASSERT_NE(out, nullptr);
        EXPECT_FALSE(out->IsReverse());
        EXPECT_TRUE(manager.GetInHalf()->IsReverse());
        int ended = 0;
        out->SetEndCallback([&ended](GameTransition*) { ++ended; });
        for (int u = 1; u < c.updates; ++u) {
            out->Update(0.0625f);
            ASSERT_FALSE(out->IsFinished()) << "update " << u;
        }
        out->Update(0.0625f);
        EXPECT_TRUE(out->IsFinished());
        EXPECT_EQ(ended, 1);
        out->Update(0.0625f);  // a finished half does nothing more
        EXPECT_EQ(ended, 1);
    }
    manager.Clear();
}

// ---- drawing on the recording device -----------------------------------------------------------

class TransitionDraw : public GameFlowTest {
protected:
    std::vector<std::string> Draws() { return CallsStartingWith("DrawPrimitive("); }
};

TEST_F(TransitionDraw, FadeHalfWayIsHalfOpaqueBlackOverTheScreen) {
    auto out = AtProgress<gameflow::GameTransitionFade>(0.5f, false);
    out->SetColor(0, 0, 0);
    fake_->ClearCalls();
    out->Render();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0], "DrawPrimitive(4,0,2)");  // one quad: two triangles
    EXPECT_EQ(Calls("SetTexture(0,null)"), 1);
    const ScreenVertex* v = Drawn();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].color, 0x7F000000u);  // trunc(0.5 * 255)
    // The in-half at progress 0.25 covers three quarters.
    auto in = AtProgress<gameflow::GameTransitionFade>(0.25f, true);
    in->SetColor(0, 0, 0);
    in->Render();
    EXPECT_EQ(Drawn()[0].color, 0xBF000000u);
}

TEST_F(TransitionDraw, RollIsAPanelGrowingFromTheLeftThenSlidingOffToTheRight) {
    auto out = AtProgress<gameflow::GameTransitionRoll>(0.5f, false);
    out->Render();
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, Drawn()[i].x);
        maxX = std::max(maxX, Drawn()[i].x);
        EXPECT_EQ(Drawn()[i].color >> 24, 255u);
    }
    EXPECT_NEAR(minX, -0.5f, 1.0f);
    EXPECT_NEAR(maxX, 512.0f, 1.0f);
    auto in = AtProgress<gameflow::GameTransitionRoll>(0.75f, true);
    in->Render();
    minX = 1e9f;
    for (int i = 0; i < 6; ++i) minX = std::min(minX, Drawn()[i].x);
    EXPECT_NEAR(minX, 768.0f, 1.0f);
}

TEST_F(TransitionDraw, IrisIs32SegmentsAndTheFullGridOneBatch) {
    auto iris = AtProgress<gameflow::GameTransitionIris>(0.5f, false);
    fake_->ClearCalls();
    iris->Render();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0], "DrawPrimitive(4,0,64)");  // 192 vertices
    auto grid = AtProgress<GameTransitionGrid>(1.0f, false);
    fake_->ClearCalls();
    grid->Render();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(grid->GetDrawnVertices(), 14400);
    EXPECT_EQ(Draws()[0], "DrawPrimitive(4,0,4800)");
}

// ---- the timeline on the game flow's frames ---------------------------------------------------

class TransitionFlow : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        AddRecording("a");
        AddRecording("b");
        Flow()->GoState("a", 0.0f);
        Step();
        flowtest::StateCalls().clear();
    }
    static bool InputOn() { return GetUIMan()->IsInputEnabled(); }
};

TEST_F(TransitionFlow, OutHalfSwitchesUnderTheCoveredScreenThenTheInHalfRunsOnTheNewState) {
    ASSERT_TRUE(Lua("SetTransitionEffect('fade', 'b', 'covered = GetCurrentState()')"));
    for (int f = 1; f <= 13; ++f) {
        Step();
        ASSERT_FALSE(InputOn()) << "frame " << f;
        ASSERT_EQ(Flow()->GetCurrentStateName(), "a");
    }
    Step();  // the 14th update ends the out-half: its script, then the switch in this frame
    EXPECT_EQ(String("covered"), "a");
    EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
    EXPECT_EQ(Flow()->GetTransitions().GetOutHalf(), nullptr);
    ASSERT_NE(Flow()->GetTransitions().GetInHalf(), nullptr);
    EXPECT_FALSE(InputOn());
    for (int f = 1; f <= 13; ++f) {
        Step();
        ASSERT_FALSE(InputOn()) << "in-half frame " << f;
    }
    Step();  // input returns in the frame the in-half ends
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Flow()->GetTransitions().IsRunning());
    EXPECT_EQ(CountCalls("b.UpdateInTransition"), 14);
    EXPECT_EQ(Flow()->GetLastStateName(), "a");
}

// Kept scripts of the data waiting for the frame's share when the out-half ends: its end script
// does not queue behind them to run after the switch; the half stays, covering, until a frame
// lets the script run, and the switch follows it in that frame.
TEST_F(TransitionFlow, EndScriptRunsBeforeTheSwitchWhileKeptScriptsWait) {
    ASSERT_TRUE(Lua("SetTransitionEffect('fade', 'b', 'covered = GetCurrentState()')"));
    Step(13);
    // Each of these works seven eighths of a frame's share (an empty loop's step is one
    // instruction): one runs a frame, the others wait. Each frame is presented, starting the next
    // share.
    luaplus::FrameShare::NewFrame();
    console::KeptLine& line = GetConsole().Kept();
    const script::KeptScript spin = script::Keep(
        "for i = 1, " + std::to_string(luaplus::FrameShare::kUnits * 7 / 8) + " do end");
    for (int i = 0; i < 3; ++i) line.Run(spin);
    ASSERT_GT(line.Count(), 0u);
    int frames = 0;
    while (Flow()->GetCurrentStateName() == "a" && frames < 20) {
        luaplus::FrameShare::NewFrame();
        Step();
        ++frames;
    }
    luaplus::FrameShare::End();
    EXPECT_EQ(String("covered"), "a");
    EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
    EXPECT_EQ(line.Count(), 0u);
    EXPECT_GE(frames, 2);
}

TEST_F(TransitionFlow, UnknownKindStartsNothingAndNeverLeavesInputOff) {
    Flow()->StartTransition("xwipe", "b", "", nullptr);
    Step(3);
    ASSERT_FALSE(InputOn());
    Flow()->StartTransition("zigzag", "b", "", nullptr);
    EXPECT_TRUE(log_.Has("Couldn't find transition zigzag"));
    EXPECT_FALSE(Flow()->GetTransitions().IsRunning());
    EXPECT_TRUE(InputOn());
    Step(30);
    EXPECT_EQ(Flow()->GetCurrentStateName(), "a");  // no switch
    // With nothing running, an unknown kind leaves the input as it was.
    GetUIMan()->EnableInput(false);
    Flow()->StartTransition("zigzag", "b", "", nullptr);
    EXPECT_FALSE(InputOn());
    GetUIMan()->EnableInput(true);
}

TEST_F(TransitionFlow, ANewStartDuringTheInHalfKeepsInputOffUntilItsOwnInHalfEnds) {
    Flow()->StartTransition("fadewhite", "b", "", nullptr);
    Step(7);  // out-half (6 updates) and one in-half update
    ASSERT_EQ(Flow()->GetCurrentStateName(), "b");
    ASSERT_NE(Flow()->GetTransitions().GetInHalf(), nullptr);
    Flow()->StartTransition("fadewhite", "a", "", nullptr);
    int frames = 0;
    while (Flow()->GetTransitions().IsRunning() && frames < 100) {
        EXPECT_FALSE(InputOn());
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Flow()->GetCurrentStateName(), "a");
}

TEST_F(TransitionFlow, EndScriptThatStartsAnotherTransitionHandsOverToIt) {
    AddRecording("c");
    // The running half is replaced from inside its own update: the new transition takes over
    // (its target wins) and the first half's end callback still runs once.
    int ended = 0;
    Flow()->StartTransition("fadewhite", "b", "SetTransitionEffect('roll', 'c', '')",
                            [&ended](gameflow::GameTransition*) { ++ended; });
    int frames = 0;
    while (Flow()->GetCurrentStateName() != "c" && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Flow()->GetCurrentStateName(), "c");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(CountCalls("b.Enter"), 0);
    while (Flow()->GetTransitions().IsRunning()) Step();
    EXPECT_TRUE(InputOn());
}

TEST_F(TransitionFlow, UnregisteredTargetStillRunsAndTheSwitchIsRefused) {
    Flow()->StartTransition("fadewhite", "ghost", "", nullptr);
    Step(12);
    EXPECT_TRUE(log_.Has("Unable to go to state ghost"));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "a");
    EXPECT_FALSE(Flow()->GetTransitions().IsRunning());
    EXPECT_TRUE(InputOn());
}

TEST_F(TransitionFlow, EmptyKindPicksAnyOfTheSevenAndNamesIgnoreCase) {
    gameflow::TransitionManager& t = Flow()->GetTransitions();
    EXPECT_EQ(t.GetKindCount(), 7u);
    std::srand(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        t.StartTransition("", "", "", nullptr);
        ASSERT_NE(t.GetOutHalf(), nullptr);
        seen.insert(t.GetOutHalf()->GetKind());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"xwipe", "circle", "grid", "roll", "iris", "fade",
                                           "fadewhite"}));
    t.StartTransition("FadeWhite", "", "", nullptr);
    ASSERT_NE(t.GetOutHalf(), nullptr);
    EXPECT_FLOAT_EQ(t.GetOutHalf()->GetMainCounter().total, 0.3f);
    t.RegisterKind("FADE", [](const std::string& k) -> GameTransition* {
        return new gameflow::GameTransitionRoll(k);
    });
    EXPECT_TRUE(log_.Has("already created a transition FADE"));
    t.StartTransition("fade", "", "", nullptr);
    EXPECT_NE(dynamic_cast<gameflow::GameTransitionFade*>(t.GetOutHalf()), nullptr);
    t.Clear();
    GetUIMan()->EnableInput(true);
}

TEST_F(TransitionFlow, TransitionButtonCallsItsCallbackThenStartsARandomKind) {
    PutSolid("img/a.tga", 4, 4);
    ui::UIWidget* panel = LoadPanel(
        "b.ui",
        "Panel = { Name = 'Bar', Size = { 1, 1 }, Children = { "
        "{ Name = 'Go', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.1 }, MouseOff = 'img/a.tga' } } }");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* go = panel->GetWidgetByName("Go");
    gameflow::TransitionManager& t = Flow()->GetTransitions();
    int clicked = -1;
    t.RegisterTransitionButton(
        go, "b", "", [&clicked](int v) { clicked = v; }, nullptr);
    t.RegisterTransitionButton(go, "a", "", nullptr, nullptr);
    EXPECT_TRUE(log_.Has("There's already a transition state registered for Go"));
    ClickAt(CentreOf(go));
    EXPECT_EQ(clicked, 0);
    ASSERT_TRUE(t.IsRunning());
    EXPECT_EQ(t.GetTargetState(), "b");
    while (t.IsRunning()) Step();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "b");
    // A reloaded panel keeps its button; a deleted one takes it away.
    GetUIMan()->RefreshActive();
    EXPECT_EQ(t.GetButtonCount(), 1u);
    panel = GetUIMan()->GetPanel("Bar");
    ASSERT_NE(panel, nullptr);
    clicked = -1;
    ClickAt(CentreOf(panel->GetWidgetByName("Go")));
    EXPECT_EQ(clicked, 0);
    ASSERT_TRUE(t.IsRunning());
    while (t.IsRunning()) Step();
    EXPECT_EQ(t.GetButtonCount(), 1u);
    GetUIMan()->RemovePanel(panel, true);
    EXPECT_EQ(t.GetButtonCount(), 0u);
}

}  // namespace
