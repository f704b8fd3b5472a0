// The shop tutorial's box beside the furniture menus a new player opens as it asks, in English
// and German: it covers no part of the menu, neither its buttons (the categories, the pieces,
// the arrows, help and close) nor its frame's corners and its ribbon. A quick player meets
// each step with its own words and arrow beside its own page; a click on the box is the box's;
// a step interrupted by the help comes back after it.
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

    // A new player in `language` with money to spend back from the first level: the shop's
    // box asks for the furniture (its button), sliding in.
    void BackFromTheFirstLevel(const char* language) {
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
        ASSERT_TRUE(RunUntil(
            [] { return OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kSlidingIn; }));
    }
    static ui::UIWidget* FurnitureButton() {
        return GetUIMan()->GetPanel("OXR_Shop")->GetWidgetByName("shop_button_buy");
    }
    // The category menu's slot of the plants.
    static ui::UIWidget* PlantsSlot() {
        for (int n = 1;; ++n) {
            const std::string k = std::to_string(n);
            ui::UIWidget* slot = gamekit::PopupWidget("metagame_main", "metagame_main_slot_" + k);
            if (!slot) return nullptr;
            const ui::UIWidget* label = slot->GetWidgetByName("metagame_main_text_" + k);
            if (slot->GetIsVisible() && label && label->GetRawText() == "PLANT_TXT") return slot;
        }
    }
    static std::string BoxText() {
        const ui::UIWidget* text =
            GetUIMan()->GetPanel(OXRTutorial::kPanel)->GetWidgetByName("tutorial_text");
        return text ? text->GetText() : "<missing>";
    }
    // The box at rest with the words of `key` and its arrow, beside the page it speaks over.
    bool StepStands(const char* key, const std::string& page) {
        return RunUntil([&] {
            const OXRTutorial& t = OXRTutorial::GetInstance();
            return gamekit::PopupShown(page) && t.GetBoxState() == OXRTutorial::kShown &&
                   BoxText() == gamekit::LangText(key);
        });
    }
    // `n` frames in which every box coming in or at rest speaks over its own page: the
    // categories' words beside the categories, the plant's beside the plants, the shop's own
    // (the furniture's) with no page over the shop. The frame a page opens or closes, the box
    // has not heard of it yet.
    void FramesWatchingPages(int n) {
        const char* pages[] = {"metagame_main", "metagame"};
        int stale = 0;
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(RunFrames(1));
            const int state = OXRTutorial::GetInstance().GetBoxState();
            const std::string text = BoxText();
            const char* own = text == gamekit::LangText("TUTORIAL_SHOP_CATEGORY")    ? pages[0]
                              : text == gamekit::LangText("TUTORIAL_SHOP_BUY_PLANT") ? pages[1]
                                                                                     : "";
            bool elsewhere = false;
            for (const char* page : pages)
                elsewhere |= gamekit::PopupVisible(page) != (page == std::string(own));
            const bool speaks = state == OXRTutorial::kSlidingIn || state == OXRTutorial::kShown;
            stale = speaks && elsewhere ? stale + 1 : 0;
            ASSERT_LT(stale, 2) << "frame " << i << ": \"" << text << "\" stays over "
                                << (gamekit::PopupVisible(pages[0])   ? pages[0]
                                    : gamekit::PopupVisible(pages[1]) ? pages[1]
                                                                      : "the shop");
        }
    }

    // A new player in `language` with money to spend follows the box: the buy button, the
    // category it points at, the piece it points at; the box checked beside each menu.
    void OpenMenusAndBuy(const char* language) {
        ASSERT_NO_FATAL_FAILURE(BackFromTheFirstLevel(language));
        // The box asks for the furniture: its button.
        ASSERT_TRUE(RunUntil(
            [] { return OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown; }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(FurnitureButton(), 10));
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

// A quick player clicks Furniture before the box asking for it has settled (or once it has),
// then Plants before the categories' box has: each page gets its own words and its own arrow,
// never a step of a page already gone. A click on the box closes the box alone, never the
// page beside it, and the plant is bought where the arrow points.
struct Quick {
    const char* language;
    int furniture_after;  // frames after the furniture's box began to slide in
    int plants_after;     // frames after the click on Furniture
};

class QuickPlayer : public TutorialOverMenus, public ::testing::WithParamInterface<Quick> {};

TEST_P(QuickPlayer, MeetsEachStepWithItsOwnWordsAndArrow) {
    const Quick& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BackFromTheFirstLevel(c.language));
    ASSERT_TRUE(RunFrames(c.furniture_after));
    ASSERT_NO_FATAL_FAILURE(ClickAt(FurnitureButton(), 0));
    ASSERT_NO_FATAL_FAILURE(FramesWatchingPages(c.plants_after));
    ASSERT_NO_FATAL_FAILURE(ClickAt(PlantsSlot(), 0));
    ASSERT_NO_FATAL_FAILURE(FramesWatchingPages(90));
    ASSERT_TRUE(StepStands("TUTORIAL_SHOP_BUY_PLANT", "metagame"));
    const OXRTutorial& tutorial = OXRTutorial::GetInstance();
    ASSERT_TRUE(tutorial.IsArrowShown());
    EXPECT_EQ(SlotUnderArrow("metagame", "metagame_slot_"),
              gamekit::PopupWidget("metagame", "metagame_slot_1"));
    ASSERT_NO_FATAL_FAILURE(
        CheckClear("metagame", "metagame_slot_",
                   {"metagame_button_up", "metagame_button_down", "metagame_button_help",
                    "metagame_close", "metagameframe", "metagame_header"}));

    // The box closed by a click on its words, over the shop's card: the page stays.
    const ui::UIWidget* text =
        GetUIMan()->GetPanel(OXRTutorial::kPanel)->GetWidgetByName("tutorial_text");
    ASSERT_NO_FATAL_FAILURE(
        ClickAt(text->GetPosition() + math::Vec2(text->GetSize().x * 0.5f, 0.01f), 0));
    ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() == OXRTutorial::kHidden; }));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(gamekit::PopupShown("metagame"));
    ASSERT_NO_FATAL_FAILURE(ClickAt(gamekit::PopupWidget("metagame", "metagame_slot_1"), 30));
    EXPECT_EQ(oxr::GetInt(save::kMoney), 190);
    // The last step's words, with no arrow to anything gone.
    ASSERT_TRUE(RunUntil([&] {
        return tutorial.GetBoxState() == OXRTutorial::kShown &&
               BoxText() == gamekit::LangText("TUTORIAL_SHOP_CHECK_OFTEN");
    }));
    EXPECT_FALSE(tutorial.IsArrowShown());
    KeepShot(std::string("tutorial_quick_last_") + c.language + ".png");
}

INSTANTIATE_TEST_SUITE_P(TutorialOverMenus, QuickPlayer,
                         ::testing::Values(Quick{"english", 40, 24}, Quick{"english", 6, 24},
                                           Quick{"german", 6, 24}));

// The help opened in the middle of a step (the card's while the box asks for Furniture, each
// page's while its box points into it) puts the box and arrow away; once the help is closed
// they come back as they were, beside the page still open.
class HelpMidStep : public TutorialOverMenus, public ::testing::WithParamInterface<const char*> {};

TEST_P(HelpMidStep, TheStepComesBackAfterTheHelp) {
    ASSERT_NO_FATAL_FAILURE(BackFromTheFirstLevel(GetParam()));
    const OXRTutorial& tutorial = OXRTutorial::GetInstance();
    auto help_and_back = [&](ui::UIWidget* help, const std::string& page, const std::string& shot) {
        ASSERT_TRUE(RunUntil([&] {
            return tutorial.GetBoxState() == OXRTutorial::kShown &&
                   (page.empty() || gamekit::PopupShown(page));
        }));
        const std::string words = BoxText();
        const math::Vec2 arrow = tutorial.GetArrowPosition();
        ASSERT_TRUE(tutorial.IsArrowShown());
        ASSERT_NO_FATAL_FAILURE(ClickAt(help, 0));
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("Prompt"); }));
        EXPECT_EQ(gamekit::PopupWidget("Prompt", "messagebox")->GetRawText(), "Tutorial_shop");
        EXPECT_FALSE(tutorial.IsActive()) << "the box stays over the help";
        ASSERT_NO_FATAL_FAILURE(ClickIn("Prompt", "btn_ok", 0));
        ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() == OXRTutorial::kShown; }))
            << "the step did not come back";
        EXPECT_EQ(BoxText(), words);
        EXPECT_TRUE(tutorial.IsArrowShown());
        EXPECT_NEAR(tutorial.GetArrowPosition().x, arrow.x, 1e-5f);
        EXPECT_NEAR(tutorial.GetArrowPosition().y, arrow.y, 1e-5f);
        if (!page.empty()) {
            EXPECT_TRUE(gamekit::PopupShown(page));
        }
        ASSERT_TRUE(RunFrames(20));
        KeepShot(shot);
    };
    ASSERT_NO_FATAL_FAILURE(
        help_and_back(GetUIMan()->GetPanel("OXR_Shop")->GetWidgetByName("HelpButton"), "",
                      std::string("tutorial_help_card_") + GetParam() + ".png"));
    ASSERT_NO_FATAL_FAILURE(ClickAt(FurnitureButton(), 0));
    ASSERT_NO_FATAL_FAILURE(help_and_back(
        gamekit::PopupWidget("metagame_main", "metagame_main_button_help"), "metagame_main",
        std::string("tutorial_help_categories_") + GetParam() + ".png"));
    ASSERT_NO_FATAL_FAILURE(ClickAt(PlantsSlot(), 0));
    ASSERT_NO_FATAL_FAILURE(
        help_and_back(gamekit::PopupWidget("metagame", "metagame_button_help"), "metagame",
                      std::string("tutorial_help_plants_") + GetParam() + ".png"));
    EXPECT_EQ(BoxText(), gamekit::LangText("TUTORIAL_SHOP_BUY_PLANT"));
}

INSTANTIATE_TEST_SUITE_P(TutorialOverMenus, HelpMidStep, ::testing::Values("english", "german"));

}  // namespace tutorialmenus
