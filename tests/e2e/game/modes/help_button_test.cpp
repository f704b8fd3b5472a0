// The "?" of every mode's top band opens the mode's help, clicked as a player clicks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/oxr_minigame_state.h"
#include "support/game/game_kit.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

// The widget of the panel (or its children's) whose click opens the mode's help; null when none.
ui::UIWidget* HelpButtonOf(ui::UIWidget* widget) {
    if (!widget) return nullptr;
    if (widget->GetEventScript(ui::EVENT_LMB_RELEASE) == "GetStateMinigame():PopHelp()")
        return widget;
    std::vector<ui::UIWidget*> children;
    widget->GetChildren(children);
    for (ui::UIWidget* child : children)
        if (ui::UIWidget* found = HelpButtonOf(child)) return found;
    return nullptr;
}

struct HelpCase {
    const char* location;
    int slot;
    const char* state;
};

class HelpButton : public gamekit::GameKit, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpButton, OpensTheModesHelp) {
    const HelpCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().Timed().Tutorials(false)));
    ASSERT_NO_FATAL_FAILURE(EnterMode(c.location, c.slot, c.state));
    // The round's opening (a banner, the pictures dealt) over, as a player waits for it.
    ASSERT_TRUE(RunFrames(240));
    auto* mode = dynamic_cast<oxr::OXRMinigameState*>(Flow()->GetCurrentState());
    ASSERT_NE(mode, nullptr);
    ui::UIWidget* help = HelpButtonOf(mode->GetPanel());
    ASSERT_NE(help, nullptr);
    ClearLog();
    ClickAt(help, 30);
    EXPECT_TRUE(gamekit::PopupVisible("Prompt"));
    EXPECT_EQ(vt_test::LinesWith(LogLines(), "refused"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, HelpButton,
    ::testing::Values(HelpCase{"Bakery", 0, "minigame_df"}, HelpCase{"Bakery", 1, "minigame_cf"},
                      HelpCase{"Bakery", 2, "minigame_nh"}, HelpCase{"Bakery", 3, "minigame_ho"},
                      HelpCase{"Bakery", 4, "minigame_js"}, HelpCase{"Bakery", 5, "minigame_pc"},
                      HelpCase{"Market", 0, "minigame_rm"}, HelpCase{"Market", 2, "minigame_rc"}),
    [](const ::testing::TestParamInfo<HelpCase>& info) {
        return std::string(info.param.state).substr(9);
    });

}  // namespace
