// Where the tutorial shows itself to a new player: in the shop's first steps and the first
// customers' level (the customer, the bag, the hint dog), its arrow points at its target from
// beside it and neither the arrow nor the speech box covers the target; behind the first help
// card of a mode its bar is already filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/oxr_save.h"
#include "game/modes/rooms/oxr_minigame_nh_state.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/modes/rooms/oxr_rm_tutorial.h"
#include "game/services/oxr_tutorial.h"
#include "gameflow/ui_popup.h"
#include "support/game/room_mode_fixture.h"
#include "uikit/ui_manager.h"

namespace tutorialplacement {

using oxr::OXRTutorial;
using roommodes::RoomModeTest;
namespace save = oxr::save;

struct Rect {
    math::Vec2 at, size;
};

// Overlap of two rectangles in pixels of the 1024 x 768 screen.
float OverlapPixels(const Rect& a, const Rect& b) {
    const float w = std::min(a.at.x + a.size.x, b.at.x + b.size.x) - std::max(a.at.x, b.at.x);
    const float h = std::min(a.at.y + a.size.y, b.at.y + b.size.y) - std::max(a.at.y, b.at.y);
    return w > 0.0f && h > 0.0f ? w * 1024.0f * h * 768.0f : 0.0f;
}

Rect Of(const ui::UIWidget& w) { return {w.GetPosition(), w.GetSize()}; }

// The arrow's drawn rectangle: its picture turned about its position.
Rect ArrowRect(const OXRTutorial& tutorial) {
    const ui::UISprite& arrow = tutorial.GetArrowSprite();
    math::Vec2 size = arrow.GetSize();
    const int d = tutorial.GetArrowDirection();
    if (d == OXRTutorial::kLeft || d == OXRTutorial::kRight) size = math::Vec2(size.y, size.x);
    return {arrow.GetPosition() - size * 0.5f, size};
}

class TutorialPlacement : public RoomModeTest {
protected:
    using Customer = oxr::OXRMinigameRMState::Customer;

    // The first customers' game at the market with the tutorial on (rm_), until its first
    // customer (first_) asks for a thing and stands still.
    void FirstCustomerAsks() {
        oxr::SetInt(save::kTutorials, 1);
        ASSERT_NO_FATAL_FAILURE(Enter("Market", 0, "minigame_rm"));
        rm_ = oxr::GetStateMinigameRM();
        ASSERT_NE(rm_, nullptr);
        const Customer& c = *rm_->GetCustomers()[0];
        first_ = &c;
        ASSERT_TRUE(RunUntil([&c] { return c.request && !c.panel->HasMovers(); }));
    }
    // The first customer's request clicked: it flies to them and their bag of money comes to
    // rest.
    void ServeFirst() {
        const Customer& c = *first_;
        ASSERT_NO_FATAL_FAILURE(ClickThing(rm_->GetRoom(), c.request, true));
        ASSERT_TRUE(Landed());
        ASSERT_TRUE(RunUntil([&c] { return c.money->GetIsVisible() && !c.money->HasMovers(); }));
    }
    // The box at rest and the arrow at the top and bottom of its bob: none covers the target.
    void CheckClear(const ui::UIWidget& target, const std::string& what) {
        OXRTutorial& tutorial = OXRTutorial::GetInstance();
        ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() == OXRTutorial::kShown; }))
            << what;
        ASSERT_TRUE(tutorial.IsArrowShown()) << what;
        float worst = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_TRUE(RunFrames(1));
            worst = std::max(worst, OverlapPixels(ArrowRect(tutorial), Of(target)));
        }
        EXPECT_LE(worst, 4.0f) << what << ": the arrow covers its target";
        ASSERT_NE(tutorial.GetBox(), nullptr);
        EXPECT_EQ(OverlapPixels(Of(*tutorial.GetBox()), Of(target)), 0.0f)
            << what << ": the box covers the target";
        KeepShot("tutorial_" + what + ".png");
    }

    oxr::OXRMinigameRMState* rm_ = nullptr;
    const Customer* first_ = nullptr;
};

TEST_F(TutorialPlacement, TheFirstCustomersArrowAndBoxLeaveTheCustomerAndTheBagClear) {
    ASSERT_NO_FATAL_FAILURE(FirstCustomerAsks());
    const Customer& c = *first_;
    ASSERT_NO_FATAL_FAILURE(CheckClear(*c.panel, "rm_customer"));
    // The box keeps the game's counter, help and map buttons clear too.
    for (const char* name : {"minigame_counter", "minigame_helpbtn", "minigame_exit"}) {
        ui::UIWidget* w = rm_->GetPanel()->GetWidgetByName(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(OverlapPixels(Of(*OXRTutorial::GetInstance().GetBox()), Of(*w)), 0.0f) << name;
    }
    ASSERT_NO_FATAL_FAILURE(ServeFirst());
    ASSERT_TRUE(RunUntil([] {
        return OXRTutorial::GetInstance().GetBoxState() == OXRTutorial::kShown &&
               oxr::rm_tutor::Current() == "FIRST_CUSTOMER_2_TXT";
    }));
    ASSERT_NO_FATAL_FAILURE(CheckClear(*c.money, "rm_bag"));
}

// The customers' tutorial's last arrow, the hint's: it comes from the left and points at the
// hint dog's middle, beside the dog, never over it, nor over the dog's caption ("Tipp") and
// its bar.
TEST_F(TutorialPlacement, TheHintArrowPointsAtTheDogLeavingItClear) {
    ASSERT_NO_FATAL_FAILURE(FirstCustomerAsks());
    ASSERT_TRUE(RunFrames(420));  // idle: the hint is suggested, its text waits its turn
    ASSERT_NO_FATAL_FAILURE(ServeFirst());
    ClickAt("customer_0_money", 0);
    ASSERT_TRUE(RunUntil([] { return oxr::rm_tutor::Current() == "TUTORIAL_CLICK_ON_HINT"; }));
    const ui::UIWidget* dog = rm_->GetPanel()->GetWidgetByName("minigame_hintbtn");
    ASSERT_NE(dog, nullptr);
    ASSERT_NO_FATAL_FAILURE(CheckClear(*dog, "rm_hint"));
    const OXRTutorial& tutorial = OXRTutorial::GetInstance();
    for (const char* name : {"hint_text", "minigame_progress"}) {
        const ui::UIWidget* w = rm_->GetPanel()->GetWidgetByName(name);
        ASSERT_NE(w, nullptr) << name;
        float worst = 0.0f;  // over the arrow's bob
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_TRUE(RunFrames(1));
            worst = std::max(worst, OverlapPixels(ArrowRect(tutorial), Of(*w)));
        }
        EXPECT_LE(worst, 4.0f) << name << ": the arrow covers it";
    }
    EXPECT_EQ(tutorial.GetArrowDirection(), OXRTutorial::kLeft);
    const math::Vec2 at = tutorial.GetArrowPosition();
    EXPECT_NEAR(at.x * 1024.0f, dog->GetPosition().x * 1024.0f, 2.0f);
    EXPECT_NEAR(at.y * 768.0f, (dog->GetPosition().y + dog->GetSize().y * 0.5f) * 768.0f, 6.0f);
}

// Behind the list search's first help card the bar already tells how many things there are
// to find, never "Find these 0".
TEST_F(TutorialPlacement, BehindTheListsFirstHelpTheCounterTellsTheThingsToFind) {
    oxr::SetInt(save::kTutorials, 1);
    ASSERT_NO_FATAL_FAILURE(Enter("Bakery", 2, "minigame_nh"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupVisible("Prompt"); }));
    ASSERT_EQ(gamekit::PopupWidget("Prompt", "messagebox")->GetRawText(), "Tutorial_nh");
    const oxr::OXRMinigameNHState* nh = oxr::GetStateMinigameNH();
    ASSERT_NE(nh, nullptr);
    ASSERT_NE(nh->GetRecord(), nullptr);
    ASSERT_GT(nh->GetRecord()->Var1, 0);
    const ui::UIWidget* counter = nh->GetPanel()->GetWidgetByName("minigame_counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), std::to_string(nh->GetRecord()->Var1));
    KeepShot("nh_first_help.png");
}

TEST_F(TutorialPlacement, TheShopsArrowsPointAtPlayAndBuyLeavingTheCardClear) {
    oxr::SetInt(save::kTutorials, -1);
    oxr::SetInt(save::kOpeningStoryShown, 1);
    oxr::SetInt(save::kShopIntroStarted, 1);
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* p = gameflow::UIPopupManager::GetInstance()->FindPopup("yesno", false);
        return p && p->IsVisible() && !p->IsAnimating();
    }));
    ClickAt("YesWidget", 0);
    ui::UIWidget* card = GetUIMan()->GetPanel("OXR_Shop");
    ASSERT_NE(card, nullptr);
    ui::UIWidget* play = card->GetWidgetByName("PlayNext");
    ui::UIWidget* money = card->GetWidgetByName("money_counter");
    ui::UIWidget* buy = card->GetWidgetByName("shop_button_buy");
    ASSERT_TRUE(play && money && buy);
    ASSERT_NO_FATAL_FAILURE(CheckClear(*play, "shop_play"));
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    // Nor the money above it, nor any other button of the card.
    for (ui::UIWidget* w : {money, buy, card->GetWidgetByName("ToMap")})
        EXPECT_LE(OverlapPixels(ArrowRect(tutorial), Of(*w)), 4.0f) << w->GetName();

    oxr::SetInt(save::kMoney, 340);
    ASSERT_TRUE(RunUntil([] { return oxr::GetInt(save::ShopTutorialStep(2)) == 1; }));
    tutorial.Hide(false);
    ASSERT_TRUE(RunUntil(
        [&] { return tutorial.GetArrowPosition().y > play->GetPosition().y + play->GetSize().y; }));
    ASSERT_NO_FATAL_FAILURE(CheckClear(*buy, "shop_buy"));
    for (ui::UIWidget* w :
         {play, card->GetWidgetByName("ToMap"), card->GetWidgetByName("HelpButton")})
        EXPECT_LE(OverlapPixels(ArrowRect(tutorial), Of(*w)), 4.0f) << w->GetName();
}

}  // namespace tutorialplacement
