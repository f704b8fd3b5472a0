// The tutorial in the real game: the speech box sliding in and out with its queue, the text
// laid out in the box, the bobbing arrow, and the shop's steps (save integers 525 to 530) with
// their conditions, each run once.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;
using oxr::OXRTutorial;

using gamekit::LangText;
// A widget of the tutorial's panel.
ui::UIWidget* BoxWidget(const char* name) {
    ui::UIWidget* panel = GetUIMan()->GetPanel(OXRTutorial::kPanel);
    return panel ? panel->GetWidgetByName(name) : nullptr;
}
std::string BoxText() {
    ui::UIWidget* w = BoxWidget("tutorial_text");
    return w ? w->GetText() : "<missing>";
}

class TutorialTest : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen()));
        oxr::SetInt(save::kShopIntroStarted, 1);
    }
    // Into the shop with the shop's own steps already done, so only the test's calls speak.
    void EnterQuietShop() {
        gamekit::ShopDone();
        oxr::SetInt(save::kTutorials, 1);
        ASSERT_TRUE(RunLua("GoToState('shop')"));
        ASSERT_TRUE(WaitForState("shop"));
        ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }));
    }
    static OXRTutorial& Tutorial() { return OXRTutorial::GetInstance(); }
    bool UntilBox(int state, int max = 300) {
        return RunUntil([&] { return Tutorial().GetBoxState() == state; }, max);
    }
};

TEST_F(TutorialTest, TheBoxSlidesInFromTheRightAndASecondWaitsForTheFirst) {
    ASSERT_NO_FATAL_FAILURE(EnterQuietShop());
    ui::UIWidget* box = Tutorial().GetBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GetIsVisible());

    Tutorial().Show("Ridad", "TUTORIAL_SHOP_CATEGORY");
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_BUY_PLANT");
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kSlidingIn);
    EXPECT_TRUE(Tutorial().IsBoxQueued());
    EXPECT_EQ(BoxText(), LangText("TUTORIAL_SHOP_CATEGORY"));
    EXPECT_EQ(BoxWidget("tutorial_title")->GetText(), "Ridad");
    EXPECT_NEAR(box->GetPosition().x, 1.0f, 1e-5f);
    ASSERT_TRUE(UntilBox(OXRTutorial::kShown));
    // At rest against the right edge; the bottom sits under the text, the columns reach it.
    EXPECT_NEAR(box->GetPosition().x + box->GetSize().x, 1.0f, 0.02f);
    ui::UIWidget* text = BoxWidget("tutorial_text");
    ui::UIWidget* bottom = BoxWidget("tutorial_panel_bottom");
    ui::UIWidget* left = BoxWidget("tutorial_panel_l");
    EXPECT_NEAR(bottom->GetPosition().y, text->GetPosition().y + text->GetSize().y, 1e-5f);
    EXPECT_NEAR(left->GetPosition().y + left->GetSize().y, bottom->GetPosition().y, 1e-5f);
    EXPECT_GT(text->GetSize().y, text->GetTextField().GetTextSize().y);
    ASSERT_TRUE(RunFrames(5));
    if (const std::string kept = vt_test::KeptOutputPath("game_tutorial.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());

    // Closed by a click on the text: it slides out, then the queued box comes in.
    ClickAt(math::Vec2(text->GetPosition().x + 0.05f, text->GetPosition().y + 0.01f), 0);
    ASSERT_TRUE(UntilBox(OXRTutorial::kSlidingOut, 10));
    ASSERT_TRUE(UntilBox(OXRTutorial::kSlidingIn));
    EXPECT_FALSE(Tutorial().IsBoxQueued());
    EXPECT_EQ(BoxText(), LangText("TUTORIAL_SHOP_BUY_PLANT"));
    ASSERT_TRUE(UntilBox(OXRTutorial::kShown));
}

TEST_F(TutorialTest, HideNowKeepsTheQueueAndTutorialsOffSayNothing) {
    ASSERT_NO_FATAL_FAILURE(EnterQuietShop());
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_CATEGORY");
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_CHECK_OFTEN");
    Tutorial().Hide(true);
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);
    EXPECT_TRUE(Tutorial().IsBoxQueued());
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);  // no slide-out ran the queue
    EXPECT_TRUE(Tutorial().IsBoxQueued());

    // The next box takes the waiting one's place.
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_BUY_PLANT");
    EXPECT_FALSE(Tutorial().IsBoxQueued());
    EXPECT_EQ(BoxText(), LangText("TUTORIAL_SHOP_BUY_PLANT"));
    ASSERT_TRUE(UntilBox(OXRTutorial::kShown));
    Tutorial().Hide(false);
    ASSERT_TRUE(UntilBox(OXRTutorial::kHidden));
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);
    EXPECT_FALSE(Tutorial().GetBox()->GetIsVisible());

    for (int off : {0, -1}) {
        oxr::SetInt(save::kTutorials, off);
        Tutorial().Show("Ridad", "TUTORIAL_SHOP_CATEGORY");
        EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden) << off;
        EXPECT_FALSE(Tutorial().IsBoxQueued()) << off;
    }
}

TEST_F(TutorialTest, TheArrowTurnsToItsDirectionBobsAndWaitsItsTurn) {
    ASSERT_NO_FATAL_FAILURE(EnterQuietShop());
    const struct {
        int direction;
        float rotation, dx, dy;
    } cases[] = {{OXRTutorial::kDown, 0.0f, 0, 1},
                 {OXRTutorial::kUp, 180.0f, 0, -1},
                 {OXRTutorial::kLeft, 270.0f, -1, 0},
                 {OXRTutorial::kRight, 90.0f, 1, 0}};
    for (const auto& c : cases) {
        Tutorial().Hide(true);
        Tutorial().SetArrow(0.5f, 0.5f, c.direction);
        EXPECT_TRUE(Tutorial().IsArrowShown());
        EXPECT_FLOAT_EQ(Tutorial().GetArrowSprite().GetRotation(), c.rotation);
        const math::Vec2 rest = Tutorial().GetArrowSprite().GetPosition();
        ASSERT_TRUE(RunFrames(9));  // 0.15 s: 0.015 along the bob
        const math::Vec2 moved = Tutorial().GetArrowSprite().GetPosition();
        EXPECT_NEAR(moved.x - rest.x, c.dx * Tutorial().GetBobOffset(), 1e-5f) << c.direction;
        EXPECT_NEAR(moved.y - rest.y, c.dy * Tutorial().GetBobOffset(), 1e-5f) << c.direction;
        EXPECT_GT(Tutorial().GetBobOffset(), 0.005f);
        EXPECT_LE(Tutorial().GetBobOffset(), 0.025f);
    }
    // A second arrow waits for the end of a box's slide-out.
    Tutorial().SetArrow(0.2f, 0.3f, OXRTutorial::kDown);
    EXPECT_TRUE(Tutorial().IsArrowQueued());
    EXPECT_NEAR(Tutorial().GetArrowPosition().x, 0.5f, 1e-6f);
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_CATEGORY");
    ASSERT_TRUE(UntilBox(OXRTutorial::kShown));
    Tutorial().Hide(false);
    ASSERT_TRUE(UntilBox(OXRTutorial::kHidden));
    EXPECT_TRUE(Tutorial().IsArrowShown());
    EXPECT_FALSE(Tutorial().IsArrowQueued());
    EXPECT_NEAR(Tutorial().GetArrowPosition().x, 0.2f, 1e-6f);
}

// A box belongs to the page it speaks over: a second box for the same page waits its turn, one
// for another page sends the box up out at once (its arrow with it); when the page closes, its
// box goes unasked and a box still waiting for it never comes. An arrow asked for while a box
// slides out comes after it (the slide-out's end would take it away).
TEST_F(TutorialTest, ABoxGoesWithItsPage) {
    ASSERT_NO_FATAL_FAILURE(EnterQuietShop());
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    const char* page = oxr::OXRShopState::kCategoryMenu;
    popups->ShowPopup(page, false);
    Tutorial().SetArrow(0.4f, 0.3f, OXRTutorial::kUp);
    Tutorial().SpeakOver(page, {});
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_CATEGORY");
    Tutorial().SpeakOver(page, {});
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_BUY_PLANT");
    ASSERT_TRUE(UntilBox(OXRTutorial::kShown));
    EXPECT_TRUE(Tutorial().IsBoxQueued());
    EXPECT_TRUE(Tutorial().IsArrowShown());

    // Another page's box: the one up goes now, the new one follows.
    Tutorial().SpeakOver(oxr::OXRShopState::kFurnitureMenu, {});
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_CHECK_OFTEN");
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kSlidingOut);
    EXPECT_FALSE(Tutorial().IsArrowShown());
    Tutorial().SetArrow(0.6f, 0.3f, OXRTutorial::kUp);
    EXPECT_TRUE(Tutorial().IsArrowQueued());
    popups->ShowPopup(oxr::OXRShopState::kFurnitureMenu, false);
    ASSERT_TRUE(UntilBox(OXRTutorial::kSlidingIn));
    EXPECT_EQ(BoxText(), LangText("TUTORIAL_SHOP_CHECK_OFTEN"));
    EXPECT_TRUE(Tutorial().IsArrowShown());
    EXPECT_NEAR(Tutorial().GetArrowPosition().x, 0.6f, 1e-6f);

    // Its page closed: the box goes unasked, and a box waiting for that page never comes.
    Tutorial().SpeakOver(oxr::OXRShopState::kFurnitureMenu, {});
    Tutorial().Show("Ridad", "TUTORIAL_SHOP_BUY_PLANT");
    EXPECT_TRUE(Tutorial().IsBoxQueued());
    popups->HidePopup(oxr::OXRShopState::kFurnitureMenu);
    ASSERT_TRUE(UntilBox(OXRTutorial::kSlidingOut));
    EXPECT_FALSE(Tutorial().IsArrowShown());
    ASSERT_TRUE(UntilBox(OXRTutorial::kHidden));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);
    EXPECT_FALSE(Tutorial().IsBoxQueued());
    popups->HidePopup(page);
}

TEST_F(TutorialTest, ShopStepsRunOnceEvenWhenTheyShowNothing) {
    ASSERT_NO_FATAL_FAILURE(EnterQuietShop());
    for (int n = 0; n < 6; ++n) oxr::SetInt(save::ShopTutorialStep(n), 0);
    const OXRTutorial::ShopHooks offered{nullptr, true};

    // At story level 90 no step runs and nothing is marked.
    oxr::SetInt(save::kStoryLevel, 90);
    for (int n = 0; n < 6; ++n) Tutorial().RunShopStep(save::ShopTutorialStep(n), offered);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(oxr::GetInt(save::ShopTutorialStep(n)), 0) << n;
    oxr::SetInt(save::kStoryLevel, 3);

    // With every category on offer, step 3 is marked done and stays silent for good.
    oxr::SetInt(save::ShopTutorialStep(2), 1);
    Tutorial().RunShopStep(save::ShopTutorialStep(3), offered);
    EXPECT_EQ(oxr::GetInt(save::ShopTutorialStep(3)), 1);
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);
    Tutorial().RunShopStep(save::ShopTutorialStep(3), OXRTutorial::ShopHooks{nullptr, false});
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);

    // Step 4 follows once step 3 is done and a category has nothing on offer.
    Tutorial().RunShopStep(save::ShopTutorialStep(4), OXRTutorial::ShopHooks{nullptr, false});
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kSlidingIn);
    EXPECT_EQ(BoxText(), LangText("TUTORIAL_SHOP_BUY_PLANT"));
    Tutorial().Hide(true);

    // The buy button's hint names the player's money, grouped as the language groups it.
    oxr::SetInt(save::kMoney, 1250);
    for (const auto& [language, money] :
         {std::pair<const char*, const char*>{"german", "1.250"}, {"english", "1,250"}}) {
        SCOPED_TRACE(language);
        ASSERT_GT(GetConsole().Command(std::string("ChooseLanguage('") + language + "')"), 0);
        oxr::SetInt(save::ShopTutorialStep(2), 0);
        Tutorial().RunShopStep(save::ShopTutorialStep(2), offered);
        EXPECT_EQ(Tutorial().GetNumber(), 1250);
        EXPECT_NE(BoxText().find(money), std::string::npos) << BoxText();
        EXPECT_EQ(BoxText().find("%PARAM%"), std::string::npos);
        Tutorial().Hide(true);
    }

    // With tutorials off the later steps are marked and silent.
    oxr::SetInt(save::kTutorials, 0);
    Tutorial().RunShopStep(save::ShopTutorialStep(5), OXRTutorial::ShopHooks{nullptr, false});
    EXPECT_EQ(oxr::GetInt(save::ShopTutorialStep(5)), 1);
    EXPECT_EQ(Tutorial().GetBoxState(), OXRTutorial::kHidden);
}

TEST_F(TutorialTest, TheShopAsksFirstThenPointsAtPlayAndAtTheMoney) {
    oxr::SetInt(save::kTutorials, -1);
    ASSERT_TRUE(RunLua("GoToState('shop')"));
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    EXPECT_EQ(oxr::GetInt(525), 1);
    EXPECT_EQ(oxr::GetInt(526), 0);      // waits for the answer
    ClickAt(math::Vec2(0.5f, 0.5f), 0);  // beside the buttons: still asked
    ASSERT_TRUE(RunFrames(3));
    EXPECT_TRUE(gamekit::PopupShown("yesno"));
    ui::UIWidget* yes = GetUIMan()->GetWidget("YesWidget");
    ASSERT_NE(yes, nullptr);
    ClickAt(math::Vec2(yes->GetPosition().x + yes->GetSize().x * 0.5f,
                       yes->GetPosition().y + yes->GetSize().y * 0.5f),
            0);
    ASSERT_TRUE(RunUntil([] { return oxr::GetInt(526) == 1; }));
    EXPECT_EQ(oxr::GetInt(save::kTutorials), 1);
    ASSERT_TRUE(UntilBox(OXRTutorial::kShown));
    EXPECT_EQ(BoxText(), LangText("TUTORIAL_MAP_PLAY_BUTTON"));
    ui::UIWidget* play = GetUIMan()->GetPanel("OXR_Shop")->GetWidgetByName("PlayNext");
    ASSERT_TRUE(Tutorial().IsArrowShown());
    // From the room's side, clear of the money above the button.
    EXPECT_NEAR(Tutorial().GetArrowPosition().x, play->GetPosition().x, 1e-5f);
    EXPECT_NEAR(Tutorial().GetArrowPosition().y, play->GetPosition().y + play->GetSize().y * 0.5f,
                1e-5f);
    EXPECT_EQ(Tutorial().GetArrowDirection(), OXRTutorial::kLeft);
    ASSERT_TRUE(RunFrames(10));
    if (const std::string kept = vt_test::KeptOutputPath("game_shop_tutorial.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());

    // Money above 100 brings the buy button's hint once the play hint has gone.
    EXPECT_EQ(oxr::GetInt(527), 0);
    oxr::SetInt(save::kMoney, 340);
    ASSERT_TRUE(RunUntil([] { return oxr::GetInt(527) == 1; }));
    EXPECT_TRUE(Tutorial().IsBoxQueued());
    Tutorial().Hide(false);
    ASSERT_TRUE(UntilBox(OXRTutorial::kSlidingIn));
    EXPECT_NE(BoxText().find("340"), std::string::npos) << BoxText();

    // Leaving the shop after the buy hint marks the later hints and hides the arrow.
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    for (int step = 528; step <= 530; ++step) EXPECT_EQ(oxr::GetInt(step), 1) << step;
    EXPECT_FALSE(Tutorial().IsArrowShown());
    // The next screen's arrow shows at once.
    Tutorial().SetArrow(0.3f, 0.3f, OXRTutorial::kDown);
    EXPECT_FALSE(Tutorial().IsArrowQueued());
    EXPECT_NEAR(Tutorial().GetArrowPosition().x, 0.3f, 1e-6f);
}

}  // namespace
