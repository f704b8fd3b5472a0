// The game flow's frames on the OpenGL renderer (headless through SDL's offscreen driver), the
// program on the built demo data: a fade half-way between the market and the workshop is the
// market under half-opaque black, and two stacked popups sit over one dim panel. Both are also
// compared with reference pictures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/image_compare.h"
#include "support/log_capture.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

class GameFlowFrames : public harness::ShowcaseFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        StartProgram();
    }
};

using vt_test::Channel;

TEST_F(GameFlowFrames, FadeHalfWayIsTheOldScreenUnderHalfOpaqueBlack) {
    GoTo("market");
    const vt_test::Picture market = Shot();

    GetConsole().Command("SetTransitionEffect('fade', 'workshop', '')");
    gameflow::GameTransition* out = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        out = Flow()->GetTransitions().GetOutHalf();
        return out && out->GetDisplayProgress() >= 0.5f;
    }));
    const float p = out->GetDisplayProgress();
    ASSERT_LT(p, 0.56f);
    const vt_test::Picture half = Shot();
    EXPECT_EQ(Flow()->GetCurrentStateName(), "market");

    // Every pixel is the market's scaled by 1 - alpha (black at alpha trunc(p * 255) over it).
    const float keep = 1.0f - float(int(p * 255.0f)) / 255.0f;
    int off = 0;
    for (int y = 0; y < 768; y += 3)
        for (int x = 0; x < 1024; x += 3)
            for (int i = 0; i < 3; ++i)
                off += std::abs(Channel(half.At(x, y), i) -
                                int(float(Channel(market.At(x, y), i)) * keep + 0.5f)) > 3;
    EXPECT_EQ(off, 0);
    // The two coins turn: their frames may differ from the reference's.
    EXPECT_TRUE(vt_test::MatchesReference(
        half, std::string(VT_FIXTURES_DIR) + "/e2e/gameflow_fade_half.png", 8, 9000));

    // The switch happens under the covered screen; the workshop then fades in.
    EXPECT_TRUE(RunUntil([&] { return Flow()->GetCurrentStateName() == "workshop"; }));
    EXPECT_TRUE(Flow()->GetTransitions().GetInHalf() != nullptr);
    EXPECT_EQ(Flow()->GetLastStateName(), "market");
    ASSERT_TRUE(RunUntil([&] { return !Flow()->GetTransitions().IsRunning(); }));
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_workshop.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());
}

// Every draw happens inside a frame: the transition inside the state's frame (not again after
// Present), and the first pass of a state entered at the switch inside a frame of its own. The
// device refuses and logs a draw outside one.
TEST_F(GameFlowFrames, TransitionsAndStateSwitchesDrawOnlyInsideFrames) {
    GoTo("market");
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    for (const char* kind : {"fade", "grid", "iris", "xwipe"}) {
        GetConsole().Command(std::string("SetTransitionEffect('") + kind + "', 'workshop', '')");
        ASSERT_TRUE(RunUntil([&] { return Flow()->GetCurrentStateName() == "workshop"; }));
        ASSERT_TRUE(Flow()->GetTransitions().IsRunning()) << kind;
        ASSERT_TRUE(RunUntil([&] { return !Flow()->GetTransitions().IsRunning(); }));
        GoTo("market");
    }
    EXPECT_EQ(log.Count("Unable to draw"), 0) << log.All();
}

TEST_F(GameFlowFrames, CreditsScrollUpWithTintedHeadings) {
    GoTo("credits");
    ASSERT_TRUE(RunFrames(150));  // about 2.5 s: the lines spread over the screen
    const vt_test::Picture frame = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_credits.png"); !kept.empty())
        vt_test::WritePng(kept, frame);
    // Light text on the plum night: white lines and warm-tinted headings.
    int white = 0, tinted = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 200; x < 824; ++x) {
            const uint32_t c = frame.At(x, y);
            const int r = Channel(c, 0), g = Channel(c, 1), b = Channel(c, 2);
            white += r > 235 && g > 235 && b > 235;
            tinted += r > 235 && g > 235 && b > 100 && b < 160;
        }
    EXPECT_GT(white, 500);
    EXPECT_GT(tinted, 200);
}

TEST_F(GameFlowFrames, TwoStackedPopupsOverOneDimPanel) {
    GoTo("market");
    const vt_test::Picture market = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_market.png"); !kept.empty())
        vt_test::WritePng(kept, market);
    ui::UIManager* ui = GetUIMan();
    UIPopupManager* popups = UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups->FindPopup("Prompt", false);
    gameflow::UIPopup* yesno = popups->FindPopup("ui/YESNO.ui", false);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(yesno, nullptr);
    ui::UIWidget* dim = popups->GetDimPanel();
    ASSERT_NE(dim, nullptr);

    // The notice board button opens the prompt, which slides in over the dimmed market.
    int x = 0, y = 0;
    CentreOf("NoticeButton", x, y);
    ClickAt(x, y, 1);
    ASSERT_TRUE(prompt->IsVisible());
    EXPECT_TRUE(prompt->IsAnimating());
    ASSERT_TRUE(RunUntil([&] { return !prompt->IsAnimating() && !dim->HasMovers(); }));
    if (const std::string kept = vt_test::KeptOutputPath("gameflow_prompt.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());

    // The quit question comes on top at once.
    ASSERT_TRUE(popups->ShowYesNo("CLOSE_SHOP_ASK", nullptr, nullptr, true, "YES", "NO"));
    ASSERT_TRUE(RunFrames(1));
    const auto& panels = ui->GetPanels();
    const int d = ui->IndexOfPanel(dim), pr = ui->IndexOfPanel(prompt->GetPanel()),
              yn = ui->IndexOfPanel(yesno->GetPanel());
    EXPECT_EQ(d + 1, pr);  // the dim panel directly under the lowest popup
    EXPECT_EQ(pr + 1, yn);
    EXPECT_EQ(yn, int(panels.size()) - 1);
    const vt_test::Picture stacked = Shot();

    // Outside both boxes the market is darker (the dim), and not black.
    double before = 0, after = 0;
    for (int yy = 680; yy < 760; yy += 2)
        for (int xx = 20; xx < 220; xx += 2)
            for (int i = 0; i < 3; ++i) {
                before += Channel(market.At(xx, yy), i);
                after += Channel(stacked.At(xx, yy), i);
            }
    EXPECT_LT(after, before * 0.8);
    EXPECT_GT(after, before * 0.3);
    EXPECT_TRUE(vt_test::MatchesReference(
        stacked, std::string(VT_FIXTURES_DIR) + "/e2e/gameflow_two_popups.png", 16, 9000));

    // "No" closes the question; the prompt stays over the dim panel.
    CentreOf("NoWidget", x, y);
    ClickAt(x, y, 0);
    ASSERT_TRUE(RunUntil([&] { return !yesno->IsVisible(); }));
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_TRUE(dim->GetIsVisible());
    EXPECT_EQ(ui->IndexOfPanel(dim) + 1, ui->IndexOfPanel(prompt->GetPanel()));
    // "OK" closes the prompt; the dim panel fades out in 0.5 s, then hides.
    CentreOf("btn_ok", x, y);
    ClickAt(x, y, 1);
    EXPECT_TRUE(dim->GetIsVisible());
    EXPECT_TRUE(RunUntil([&] { return !dim->GetIsVisible(); }, 120));
    EXPECT_EQ(popups->GetVisibleCount(), 0);
}

}  // namespace
