// The shop's news after a level (a trophy won, furniture newly on offer) as a player meets it:
// one box, standing by the time the shop's fade-in is over, so no click meant for Play next
// lands on a box that has just come; read and closed, nothing follows it, and Play next starts
// the next level at the first click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/services/oxr_trophies.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"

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

// A player back after many levels (or new at a late level) hears of every kind of furniture at
// once, with a trophy or alone: the whole list stands on the card, above its OK button, in
// both languages; a trophy's card shown again from the shelf is the card's own size.
TEST_F(ShopNews, TheNewsOfEveryKindOfFurnitureStandsAboveTheOkButton) {
    const struct {
        const char* language;
        const char* card;  // "trophy" with the trophy of level 87, due at 88, "Prompt" alone
    } cases[] = {
        {"english", "trophy"}, {"german", "trophy"}, {"english", "Prompt"}, {"german", "Prompt"}};
    const int due = oxr::OXRTrophyShelf::AwardDue(88);
    ASSERT_GE(due, 0);
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.card);
        const bool trophy = std::string(c.card) == "trophy";
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann" + std::to_string(++run),
            gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone()));
        ASSERT_GT(GetConsole().Command(std::string("ChooseLanguage('") + c.language + "')"), 0);
        oxr::SetInt(save::kStoryLevel, 88);
        for (int t = 0; t < oxr::OXRTrophyShelf::kMaxTrophies; ++t)
            oxr::SetInt(save::Trophy(t), trophy && t >= due ? 0 : 1);
        ASSERT_NO_FATAL_FAILURE(EnterShop(false));
        ASSERT_TRUE(RunUntil([&c] { return PopupShown(c.card); }, 120));
        ASSERT_TRUE(RunFrames(2));

        ui::UIWidget* text = gamekit::PopupWidget(c.card, "messagebox");
        ui::UIWidget* ok = gamekit::PopupWidget(c.card, "btn_ok");
        ui::UIWidget* frame = gamekit::PopupWidget(c.card, trophy ? "trophyBox" : "PromptBox");
        ASSERT_TRUE(text && ok && frame);
        // Every kind the shop sells by now is on the list.
        for (int n = 1; n <= oxr::OXRShopData::kPurchasableCount; ++n) {
            const int t = oxr::OXRShopData::GetPurchasableType(n);
            const std::string name = oxr::OXRShopData::GetTypeName(t);
            if (t < 0 || name == "plant" || name == "wallcabinet") continue;
            const std::string shown = gamekit::LangText(util::MakeTextKey(name, true));
            EXPECT_NE(text->GetText().find(shown), std::string::npos) << shown;
        }
        // The lines as drawn: inside the card, below the trophy's picture, above OK.
        const ui::WidgetText& field = text->GetTextField();
        const float top = field.GetTextPosition().y, bottom = top + field.GetTextSize().y;
        const float px = 1.0f / 768.0f;
        EXPECT_LE(bottom + 4 * px, ok->GetPosition().y)
            << int(bottom * 768) << " runs to OK at " << int(ok->GetPosition().y * 768);
        EXPECT_LE(ok->GetPosition().y + ok->GetSize().y,
                  frame->GetPosition().y + frame->GetSize().y);
        EXPECT_GE(top, frame->GetPosition().y);
        if (trophy) {
            const ui::UIWidget* picture = gamekit::PopupWidget(c.card, "trophies_img");
            ASSERT_NE(picture, nullptr);
            EXPECT_GE(top, picture->GetPosition().y + picture->GetSize().y);
        }
        EXPECT_GE(frame->GetPosition().y, 0.0f);
        EXPECT_LE(frame->GetPosition().y + frame->GetSize().y, 1.0f);
        KeepShot(std::string("shop_news_all_") + c.language + "_" + c.card + ".png");
        ASSERT_NO_FATAL_FAILURE(ClickIn(c.card, "btn_ok", 2));
        ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }, 120));

        if (trophy) {
            // Shown again from the shelf, without news: the card as its screen file makes it.
            ASSERT_TRUE(RunFrames(60));  // the dimming behind the card fades
            const oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA* layer =
                oxr::OXRTrophyLayoutData::GetInstance().Find(
                    oxr::OXRTrophyData::GetInstance().GetTrophy(due)->Image);
            ASSERT_NE(layer, nullptr);
            math::Vec2 on;
            bool found = false;
            for (int y = 0; y < 64 && !found; y += 2)
                for (int x = 0; x < 64 && !found; x += 2) {
                    on = math::Vec2(layer->position.x + layer->size.x * x / 64.0f,
                                    layer->position.y + layer->size.y * y / 64.0f);
                    found = const_cast<oxr::OXR_MINIGAME_TROPHY_LAYOUT_DATA*>(layer)
                                ->GetSprite()
                                .HitTest(on, false);
                }
            ASSERT_TRUE(found);
            ASSERT_NO_FATAL_FAILURE(ClickAt(on, 0));
            ASSERT_TRUE(RunUntil([] { return PopupShown("trophy"); }, 120));
            EXPECT_EQ(int(std::lround(frame->GetSize().y * 768)), 336);
            EXPECT_EQ(int(std::lround((ok->GetPosition().y - frame->GetPosition().y) * 768)), 260);
            EXPECT_EQ(text->GetText().find('\n'), std::string::npos);
            KeepShot(std::string("shop_trophy_again_") + c.language + ".png");
            ASSERT_NO_FATAL_FAILURE(ClickIn("trophy", "btn_ok", 2));
        }
        GoTo("menu");
    }
}

}  // namespace shop_news
