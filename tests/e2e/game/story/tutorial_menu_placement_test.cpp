// The shop tutorial's box beside the furniture menus a new player opens as it asks, in English
// and German: it covers no part of the menu, neither its buttons (the categories, the pieces,
// the arrows, help and close) nor its frame's corners and its ribbon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/oxr_save.h"
#include "game/services/oxr_tutorial.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace tutorialmenus {

using oxr::OXRTutorial;
namespace save = oxr::save;

struct Rect {
    math::Vec2 at, size;
};

Rect Of(const ui::UIWidget& w) { return {w.GetPosition(), w.GetSize()}; }

// What is drawn of the tutorial's box: down to the bottom of its bottom piece.
Rect Drawn(const ui::UIWidget& box) {
    const ui::UIWidget* bottom =
        const_cast<ui::UIWidget&>(box).GetWidgetByName("tutorial_panel_bottom");
    Rect r = Of(box);
    if (bottom) r.size.y = bottom->GetPosition().y + bottom->GetSize().y - r.at.y;
    return r;
}

// Overlap of two rectangles in pixels of the 1024 x 768 screen.
float OverlapPixels(const Rect& a, const Rect& b) {
    const float w = std::min(a.at.x + a.size.x, b.at.x + b.size.x) - std::max(a.at.x, b.at.x);
    const float h = std::min(a.at.y + a.size.y, b.at.y + b.size.y) - std::max(a.at.y, b.at.y);
    return w > 0.0f && h > 0.0f ? w * 1024.0f * h * 768.0f : 0.0f;
}

class TutorialOverMenus : public gamekit::GameKit {
protected:
    // The popup still and the box at rest over it.
    bool BoxOver(const std::string& popup) {
        return RunUntil([&] {
            return gamekit::PopupShown(popup) &&
                   OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown;
        });
    }
    // No shown button of the popup (the numbered slots and the named ones), nor its frame and
    // ribbon, under the box.
    void CheckClear(const std::string& popup, const std::string& stem,
                    std::initializer_list<const char*> names) {
        const ui::UIWidget* box = OXRTutorial::GetInstance().GetBox();
        ASSERT_NE(box, nullptr);
        int checked = 0;
        auto check = [&](const ui::UIWidget* w) {
            if (!w || !w->GetIsVisible()) return;
            ++checked;
            EXPECT_EQ(OverlapPixels(Drawn(*box), Of(*w)), 0.0f)
                << popup << ": the box covers " << w->GetName() << " (box at "
                << Drawn(*box).at.y * 768.0f << ", " << Drawn(*box).size.y * 768.0f << " high)";
        };
        for (int n = 1; gamekit::PopupWidget(popup, stem + std::to_string(n)); ++n)
            check(gamekit::PopupWidget(popup, stem + std::to_string(n)));
        for (const char* name : names) check(gamekit::PopupWidget(popup, name));
        EXPECT_GE(checked, 5) << popup;
        KeepShot("tutorial_over_" + popup + "_" + language_ + ".png");
    }
    // The shown slot right under the tutorial's arrow.
    ui::UIWidget* SlotUnderArrow(const std::string& popup, const std::string& stem) {
        const math::Vec2 at = OXRTutorial::GetInstance().GetArrowPosition();
        for (int n = 1;; ++n) {
            ui::UIWidget* slot = gamekit::PopupWidget(popup, stem + std::to_string(n));
            if (!slot) return nullptr;
            const math::Vec2 p = slot->GetPosition(), s = slot->GetSize();
            if (slot->GetIsVisible() && at.x > p.x && at.x < p.x + s.x && p.y >= at.y - 0.001f &&
                p.y < at.y + 0.06f)
                return slot;
        }
    }

    // A new player in `language` with money to spend follows the box: the buy button, the
    // category it points at, the piece it points at; the box checked beside each menu.
    void OpenMenusAndBuy(const char* language) {
        language_ = language;
        gamekit::PlayerSteps steps = gamekit::PlayerSteps().Timed().Tutorials(true).OpeningSeen();
        steps.language = language;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", steps));
        ASSERT_GT(GetConsole().Command(std::string("ChooseLanguage('") + language + "')"), 0);
        oxr::SetInt(save::kShopIntroStarted, 1);
        oxr::SetInt(save::ShopTutorialStep(0), 1);
        oxr::SetInt(save::ShopTutorialStep(1), 1);
        oxr::SetInt(save::kMoney, 290);
        oxr::SetInt(save::kStoryLevel, 1);
        ASSERT_NO_FATAL_FAILURE(EnterShop(true));
        // The box asks for the furniture: its button.
        ASSERT_TRUE(RunUntil(
            [] { return OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown; }));
        ASSERT_NO_FATAL_FAILURE(
            ClickAt(GetUIMan()->GetPanel("OXR_Shop")->GetWidgetByName("shop_button_buy"), 10));
        ASSERT_TRUE(BoxOver("metagame_main"));
        ASSERT_TRUE(RunFrames(30));
        ASSERT_NO_FATAL_FAILURE(CheckClear("metagame_main", "metagame_main_slot_",
                                           {"metagame_main_button_help", "metagame_main_close",
                                            "metagame_mainBox", "metagame_mainHeading"}));
        // The category the arrow points at, then its first piece.
        ui::UIWidget* plants = SlotUnderArrow("metagame_main", "metagame_main_slot_");
        ASSERT_NE(plants, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickAt(plants, 10));
        ASSERT_TRUE(BoxOver("metagame"));
        ASSERT_TRUE(RunFrames(30));
        ASSERT_NO_FATAL_FAILURE(
            CheckClear("metagame", "metagame_slot_",
                       {"metagame_button_up", "metagame_button_down", "metagame_button_help",
                        "metagame_close", "metagameframe", "metagame_header"}));
        ui::UIWidget* piece = SlotUnderArrow("metagame", "metagame_slot_");
        ASSERT_NE(piece, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickAt(piece, 30));
        EXPECT_EQ(oxr::GetInt(save::kMoney), 190);
    }

    std::string language_;
};

TEST_F(TutorialOverMenus, TheBoxLeavesTheFurnitureMenusClear) {
    ASSERT_NO_FATAL_FAILURE(OpenMenusAndBuy("english"));
}

TEST_F(TutorialOverMenus, TheBoxLeavesTheFurnitureMenusClearInGerman) {
    ASSERT_NO_FATAL_FAILURE(OpenMenusAndBuy("german"));
}

}  // namespace tutorialmenus
