// The loading bar of the start-up on the demo data: every panel is counted before the first
// is read, so the bar fills once, never going back, to exactly full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/game_application.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/widgets/ui_progress.h"

namespace {

TEST(LoadingBar, TheStartUpIsOneRoundThatFillsTheBarWithoutGoingBack) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    harness::GameRun run(env);
    run.SetFocusDuringStart(true);
    std::vector<float> shown;
    run.SetStartHook([&] {
        GameApp* app = run.App();
        ui::UIProgress* bar = app ? app->GetLoadingProgress() : nullptr;
        if (!bar || app->GetLoadingSteps() == 0) return;
        shown.push_back(bar->GetProgress());
        env.Advance();  // a display frame apart: every step draws
    });
    ASSERT_TRUE(run.Start());
    GameApp* app = run.App();

    EXPECT_EQ(app->GetLoadingRounds(), 1);
    EXPECT_EQ(app->GetLoadingSteps(), app->GetLoadingTotal());
    EXPECT_TRUE(GetUIMan()->GetExpectedPanels().empty());
    EXPECT_FALSE(env.LogHas("was counted but not loaded"));
    ASSERT_GT(shown.size(), 20u);
    for (size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i], shown[i - 1]) << i;
    // The panels come last: with them counted, the bar is short of full until the last one.
    EXPECT_LT(shown[shown.size() * 3 / 4], 0.95f);
    EXPECT_FLOAT_EQ(app->GetLoadingProgress()->GetProgress(), 1.0f);
}

// A panel that is not on the list still counts as one step; a listed one is counted once.
TEST(LoadingBar, ListedPanelsAreAnnouncedTogetherAndOthersOneByOne) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    harness::GameRun run(env);
    run.SetFocusDuringStart(true);
    ASSERT_TRUE(run.Start());
    GameApp* app = run.App();
    const int total = app->GetLoadingTotal();

    GetUIMan()->ExpectPanels({"ui/Dim.ui", "ui/nothing_here.ui"});
    EXPECT_EQ(app->GetLoadingTotal(), total + 2);
    EXPECT_EQ(app->GetLoadingRounds(), 2);
    GetUIMan()->AddPanel("ui/dim.ui");  // the letter case does not matter
    EXPECT_EQ(GetUIMan()->GetExpectedPanels(), std::vector<std::string>{"ui/nothing_here.ui"});
    EXPECT_EQ(app->GetLoadingTotal(), total + 2);
    GetUIMan()->AddPanel("ui/yesno.ui");  // not listed: one more
    EXPECT_EQ(app->GetLoadingTotal(), total + 3);
    GetUIMan()->ExpectPanels({});
    EXPECT_TRUE(GetUIMan()->GetExpectedPanels().empty());
}

}  // namespace
