// Clicks in the running program on the demo data (fake window, fixed frame step) reach only what
// is drawn on top under the pointer: the widgets screen's backdrop covers the market's Menu
// button, and the gallery's note dropped over the score list leaves the list's rows alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

GameFlowManager* ClickFlow() { return GameFlowManager::GetInstance(); }

class ClickThrough : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        ASSERT_TRUE(run_.Start());
        ASSERT_TRUE(run_.FramesUntil([] { return ClickFlow()->IsActive(); }, 100));
    }

    // Goes to a state from the console and waits until it hears input.
    void GoTo(const std::string& state) {
        ASSERT_TRUE(run_.TypeOnConsole("GoState('" + state + "')"));
        ASSERT_TRUE(run_.FramesUntil([&] {
            return ClickFlow()->GetCurrentStateName() == state && ClickFlow()->IsActive() &&
                   !ClickFlow()->GetTransitions().IsRunning();
        }));
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(run_.Frame());
    }
    void MoveTo(float x, float y) {
        int wx = 0, wy = 0;
        run_.ToWindow(x, y, wx, wy);
        run_.MoveMouse(wx, wy);
        ASSERT_TRUE(run_.Frame());
    }
    void Button(bool down, float x, float y) {
        int wx = 0, wy = 0;
        run_.ToWindow(x, y, wx, wy);
        run_.Window().InjectButton(SDL_BUTTON_LEFT, down, wx, wy);
        ASSERT_TRUE(run_.Frame());
    }
    // A click as a hand makes it: the button stays down a few frames.
    void Click(float x, float y) {
        MoveTo(x, y);
        Button(true, x, y);
        Frames(2);
        Button(false, x, y);
        Frames(2);
    }
    static bool PauseShown() {
        gameflow::UIPopup* p = UIPopupManager::GetInstance()->FindPopup("Pause", false);
        return p && p->IsVisible();
    }

    harness::ShowcaseEnvironment env_;
    harness::GameRun run_{env_};
};

TEST_F(ClickThrough, TheWidgetsScreenCoversTheMenuButtonOfThePlayScreen) {
    GoTo("market");
    ui::UIWidget* menu = harness::GameRun::FindWidget("GameUI", "MenuButton");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsVisibleInTree());
    const math::Vec2 at = menu->GetPosition() + menu->GetSize() * 0.5f;

    ASSERT_EQ(GetConsole().Command("GetUIMan():AddPanel('ui/widgets.ui')"), 1);
    ui::UIWidget* widgets = GetUIMan()->GetPanel("widgets");
    ASSERT_NE(widgets, nullptr);
    Frames(2);
    // Only the screen's backdrop lies over the button.
    EXPECT_EQ(widgets->FindWidgetAt(at), widgets);
    Click(at.x, at.y);
    EXPECT_FALSE(PauseShown());

    // Closed, the button is the player's again.
    run_.ClickWidget(widgets->GetWidgetByName("CloseBtn"));
    Frames(2);
    ASSERT_FALSE(widgets->GetIsVisible());
    Click(at.x, at.y);
    EXPECT_TRUE(run_.FramesUntil(PauseShown, 60));
}

TEST_F(ClickThrough, TheNoteDroppedOverTheScoresLeavesTheirRowsAlone) {
    GoTo("gallery");
    ui::UIWidget* gallery = GetUIMan()->GetPanel("Gallery");
    ASSERT_NE(gallery, nullptr);
    auto* scores = dynamic_cast<ui::UIListWidget*>(gallery->GetWidgetByName("Scores"));
    ui::UIWidget* note = gallery->GetWidgetByName("Note");
    ui::UIWidget* grip = gallery->GetWidgetByName("NoteGrip");
    ASSERT_TRUE(scores && note && grip);
    const int selected = scores->GetSelectedCount();

    // The tape taken to the middle of the list's second row, and let go there.
    const math::Vec2 hold = grip->GetPosition() + grip->GetSize() * 0.5f;
    const math::Vec2 drop(scores->GetPosition().x + 0.12f,
                          scores->GetPosition().y + (34.0f * 2.0f + 16.0f) / 768.0f);
    MoveTo(hold.x, hold.y);
    Button(true, hold.x, hold.y);
    for (int step = 1; step <= 4; ++step)
        MoveTo(hold.x + (drop.x - hold.x) * 0.25f * float(step),
               hold.y + (drop.y - hold.y) * 0.25f * float(step));
    Button(false, drop.x, drop.y);
    Frames(2);
    // The note lies over the row where it was let go, and the row was not chosen.
    ASSERT_TRUE(note->HitTest(drop));
    ASSERT_TRUE(scores->HitTest(drop));
    EXPECT_EQ(scores->GetSelectedCount(), selected);
    EXPECT_FALSE(scores->GetRow(1, false)->IsSelected());

    // A row the note does not cover is still chosen by a click.
    const math::Vec2 free(scores->GetPosition().x + 0.33f,
                          scores->GetPosition().y + (34.0f * 6.0f + 16.0f) / 768.0f);
    ASSERT_FALSE(note->HitTest(free));
    Click(free.x, free.y);
    EXPECT_TRUE(scores->GetRow(5, false)->IsSelected());
}

}  // namespace
