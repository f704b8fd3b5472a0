// The "Show hints" check box of the settings drives the kitchen search's hint button: unticked
// in the main menu's settings, the search shows no hint button and a click where it stands gives
// no hint; ticked again through the in-game pause menu, the next search shows the button and
// a click on it makes a thing still to find sparkle. A change while the search is open shows
// at once.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "gameflow/ui_popup.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_check_box.h"

namespace {

class HintSetting : public roomtest::RoomProgram {
protected:
    static std::string ActiveName() {
        auto* popup =
            dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
        return popup ? popup->GetName() : std::string();
    }
    static bool Shown(const std::string& panel) {
        ui::UIWidget* w = GetUIMan()->GetPanel(panel);
        return w && w->GetIsVisible();
    }
    static ui::UIWidget* HintButton() { return GetUIMan()->GetWidget("minigame_hint"); }
    static ui::UIWidget* InPanel(const char* panel, const char* name) {
        ui::UIWidget* p = GetUIMan()->GetPanel(panel);
        return p ? p->GetWidgetByName(name) : nullptr;
    }
    // A click on the middle of a widget of a panel (the menu's SETTINGS button and the
    // Settings popup share a name: the panel tells them apart).
    void ClickInPanel(const char* panel, const char* name) {
        ui::UIWidget* w = InPanel(panel, name);
        ASSERT_NE(w, nullptr) << panel << "/" << name;
        const math::Vec2 c = w->GetPosition() + w->GetSize() * 0.5f;
        ClickAt(int(c.x * 1024.0f), int(c.y * 768.0f), 0);
    }
    // Until the widget has stopped moving (its popup has slid in) and no transition runs.
    bool Settle(const char* panel, const char* name) {
        ui::UIWidget* w = InPanel(panel, name);
        if (!w) return false;
        math::Vec2 last(-9.0f, -9.0f);
        int still = 0;
        return RunUntil([&] {
            const math::Vec2 now = w->GetPosition();
            still = now.x == last.x && now.y == last.y ? still + 1 : 0;
            last = now;
            gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
            return still >= 3 && !Flow()->GetTransitions().IsRunning() &&
                   popups->GetAnimatingCount() == 0;
        });
    }
    static bool Ticked() {
        auto* box = dynamic_cast<ui::UICheckBox*>(InPanel("Settings", "HintsOn"));
        return box && box->IsChecked();
    }
    // Clicks the Show hints box of the open settings, then leaves them.
    void FlipHintsInSettings() {
        ASSERT_TRUE(RunUntil([] { return Shown("Settings"); }, 60));
        ASSERT_TRUE(Settle("Settings", "HintsOn"));
        const bool before = GetRMS()->AreHintsEnabled();
        ASSERT_EQ(Ticked(), before);
        ClickInPanel("Settings", "HintsOn");
        ASSERT_TRUE(RunFrames(3));
        EXPECT_NE(GetRMS()->AreHintsEnabled(), before);
        EXPECT_EQ(Ticked(), !before);
        ClickInPanel("Settings", "Resume");
        ASSERT_TRUE(RunUntil([] { return !Shown("Settings") && !Shown("Pause"); }, 120));
        ASSERT_TRUE(RunFrames(10));
    }
    // The cupboard's OnUse opens the search.
    void OpenSearch() {
        ClickAt(200, 400, 0);
        ASSERT_TRUE(RunUntil([] { return ActiveName() == "kitchen_search"; }, 60));
        ASSERT_TRUE(RunFrames(5));
    }
    int HintLines() const {
        int n = 0;
        for (const std::string& line : env_.LogLines())
            n += line.find("Minigame hint: ") != std::string::npos;
        return n;
    }
};

TEST_F(HintSetting, TheSettingsBoxHidesAndShowsTheSearchsHintButton) {
    StartProgram();
    ASSERT_TRUE(GetRMS()->AreHintsEnabled());  // a fresh save shows hints
    ClickInPanel("MainMenu", "SETTINGS");
    FlipHintsInSettings();
    ASSERT_FALSE(GetRMS()->AreHintsEnabled());

    ASSERT_NE(OpenRoom("keeper_kitchen"), nullptr);
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(3));
    OpenSearch();
    ui::UIWidget* hint = HintButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->GetIsVisible());
    int x = 0, y = 0;
    CentreOf("minigame_hint", x, y);
    const vt_test::Picture off = Shot();
    ClickAt(x, y, 10);
    EXPECT_EQ(HintLines(), 0);
    EXPECT_EQ(ActiveName(), "kitchen_search");

    // Given up, then Show hints ticked again from the pause menu's settings.
    ClickAt("minigame_close", 0);
    ASSERT_TRUE(RunUntil([] { return ActiveName().empty(); }, 120));
    ASSERT_TRUE(RunFrames(5));
    ClickInPanel("GameUI", "MenuButton");
    ASSERT_TRUE(RunUntil([] { return Shown("Pause"); }, 60));
    ASSERT_TRUE(Settle("Pause", "PauseSettings"));
    ClickInPanel("Pause", "PauseSettings");
    FlipHintsInSettings();
    ASSERT_TRUE(GetRMS()->AreHintsEnabled());

    OpenSearch();
    ASSERT_TRUE(hint->GetIsVisible());
    const vt_test::Picture on = Shot();
    EXPECT_NE(on.At(x, y), off.At(x, y));  // the button is drawn where it was missing
    ClickAt(x, y, 10);
    EXPECT_EQ(HintLines(), 1);
    EXPECT_TRUE(env_.LogHas("Minigame hint: 2"));  // a thing still to find was hinted
    const std::string kept = vt_test::KeptOutputPath("hint_setting_search.png");
    if (!kept.empty()) vt_test::WritePng(kept, Shot());

    // The box changed while the search is open shows at once.
    GetRMS()->SetHintsEnabled(false);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(hint->GetIsVisible());
    GetRMS()->SetHintsEnabled(true);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(hint->GetIsVisible());
}

}  // namespace
