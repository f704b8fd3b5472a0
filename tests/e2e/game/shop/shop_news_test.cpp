// The shop's news after a level (a trophy won, furniture newly on offer) as a player meets it:
// one box, standing by the time the shop's fade-in is over, so no click meant for Play next
// lands on a box that has just come; read and closed, nothing follows it, and Play next starts
// the next level at the first click.
#include <gtest/gtest.h>

#include <string>

#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "uikit/ui_widget.h"

namespace shop_news {

namespace save = oxr::save;
using gamekit::Popups;
using gamekit::PopupShown;
using gamekit::PopupVisible;

class ShopNews : public gamekit::GameKit {
protected:
    // A timed player past the shop's introduction, at the level before the market's
    // find-the-counterfeit game; that game played and ended at once (a developer's Ctrl+N),
    // its summary's OK clicked.
    void LevelEndedAndOkClicked() {
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann",
            gamekit::PlayerSteps().Developer().Timed().Tutorials(false).OpeningSeen().ShopDone()));
        oxr::SetInt(save::kStoryLevel, 8);
        // Announced so far: what is on offer at level 8; the clock's and the floor's come at 9.
        for (int t = 0; t < oxr::OXRShopData::kTypeCount; ++t)
            oxr::SetInt(save::ShopCategory(t), 1);
        for (const char* news : {"clock", "floor"})
            oxr::SetInt(save::ShopCategory(oxr::OXRShopData::GetTypeIndex(news)), 0);
        for (int trophy = 0; trophy < 2; ++trophy) oxr::SetInt(save::Trophy(trophy), 1);
        ASSERT_NO_FATAL_FAILURE(EnterMode("Market", 2, "minigame_rc"));
        ASSERT_TRUE(RunFrames(30));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_N, SDLK_n));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
        ASSERT_TRUE(RunUntil([] { return PopupShown("minigame_summary"); }, 600));
        ASSERT_TRUE(RunFrames(240));
        ASSERT_NO_FATAL_FAILURE(ClickIn("minigame_summary", "OK_btn", 1));
        ASSERT_EQ(oxr::GetInt(save::kStoryLevel), 9);
    }
};

TEST_F(ShopNews, OneBoxStandsAsTheShopAppearsAndPlayNextThenTakesOneClick) {
    ASSERT_NO_FATAL_FAILURE(LevelEndedAndOkClicked());
    ASSERT_TRUE(RunUntil([this] { return State() == "shop"; }, 300));
    ASSERT_TRUE(RunUntil([] { return Settled(); }, 300));
    // The fade-in is just over: the news stands already, in one box.
    EXPECT_TRUE(PopupShown("trophy")) << "the news comes after the shop has shown";
    EXPECT_EQ(Popups()->GetVisibleCount(), 1);
    ui::UIWidget* text = gamekit::PopupWidget("trophy", "messagebox");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(),
              "Level 9 reached: The bronze shell stands on your shelf.\n"
              "New furniture: Clock, Floor");
    EXPECT_EQ(gamekit::TextLines(*text), 3) << text->GetText();
    KeepShot("shop_news.png");

    ASSERT_NO_FATAL_FAILURE(ClickIn("trophy", "btn_ok", 2));
    ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }, 120));
    ASSERT_TRUE(RunFrames(120));
    EXPECT_EQ(Popups()->GetVisibleCount(), 0) << "another box followed the first";
    for (const char* news : {"clock", "floor"})
        EXPECT_EQ(oxr::GetInt(save::ShopCategory(oxr::OXRShopData::GetTypeIndex(news))), 1) << news;

    ASSERT_NO_FATAL_FAILURE(ClickAt(oxr::GetStateShop()->GetWidget("PlayNext"), 2));
    EXPECT_TRUE(RunUntil([this] { return State() != "shop"; }, 300))
        << "Play next did not start the next level";
}

// Furniture alone: one box lists every category newly on offer.
TEST_F(ShopNews, FurnitureNewlyOnOfferIsListedInOneBox) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
        "Ann", gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone()));
    oxr::SetInt(save::kStoryLevel, 10);
    for (int t = 0; t < oxr::OXRShopData::kTypeCount; ++t) oxr::SetInt(save::ShopCategory(t), 1);
    for (const char* news : {"phone", "floor", "rug"})
        oxr::SetInt(save::ShopCategory(oxr::OXRShopData::GetTypeIndex(news)), 0);
    for (int trophy = 0; trophy < 3; ++trophy) oxr::SetInt(save::Trophy(trophy), 1);
    ASSERT_NO_FATAL_FAILURE(EnterShop(false));
    ASSERT_TRUE(RunUntil([] { return PopupShown("Prompt"); }, 120));
    ui::UIWidget* text = gamekit::PopupWidget("Prompt", "messagebox");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "New furniture: Floor, Telephone, Rug");
    ASSERT_NO_FATAL_FAILURE(ClickIn("Prompt", "btn_ok", 2));
    ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }, 120));
    ASSERT_TRUE(RunFrames(60));
    EXPECT_EQ(Popups()->GetVisibleCount(), 0);
}

}  // namespace shop_news
