// The shop tutorial's texts name the buttons they ask for as the buttons read, in English and
// in German: a player looks for the word on the shop's card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "game/room/oxr_room.h"
#include "game/states/oxr_shop_state.h"
#include "hom/items/hom_item.h"
#include "shell/console.h"
#include "support/game/game_kit.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class TutorialNamesButtons : public gamekit::GameKit {};

TEST_F(TutorialNamesButtons, TheShopsStepsNameThePlayAndFurnitureButtonsAsTheyRead) {
    const struct {
        const char* text;
        const char* button;
    } cases[] = {{"TUTORIAL_MAP_PLAY_BUTTON", "PlayNext"},
                 {"TUTORIAL_SHOP_BUY_BUTTON", "shop_button_buy"}};
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen().ShopDone()));
    ASSERT_NO_FATAL_FAILURE(EnterShop(true));
    ui::UIWidget* card = GetUIMan()->GetPanel("OXR_Shop");
    ASSERT_NE(card, nullptr);
    for (const char* language : {"english", "german"}) {
        ASSERT_GT(GetConsole().Command(std::string("ChooseLanguage('") + language + "')"), 0);
        ASSERT_TRUE(RunFrames(2));
        for (const auto& c : cases) {
            ui::UIWidget* button = card->GetWidgetByName(c.button);
            ASSERT_NE(button, nullptr) << c.button;
            const std::string label = button->GetText(), text = gamekit::LangText(c.text);
            ASSERT_FALSE(label.empty()) << language << " " << c.button;
            EXPECT_NE(Lower(text).find(Lower(label)), std::string::npos)
                << language << ": \"" << text << "\" does not name \"" << label << "\"";
        }
    }
}

// The hint to buy a plant says where the plant stands as the shop's categories are named: by the
// counter, whose name it carries, not by the windows, whose name it must not.
TEST_F(TutorialNamesButtons, ThePlantsHintNamesWhatThePlantStandsBy) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen().ShopDone()));
    ASSERT_NO_FATAL_FAILURE(EnterShop(true));
    oxr::OXRRoom* room = oxr::GetStateShop()->GetRoom();
    ASSERT_NE(room, nullptr);
    auto centre = [room](const char* item) {
        const hom::HOMItem* it = room->FindItem(item);
        EXPECT_NE(it, nullptr) << item;
        return it ? it->GetPosition() + it->GetSize() * 0.5f : math::Vec2(-9.0f, -9.0f);
    };
    const math::Vec2 plant = centre("rm000_plant_001");
    auto distance = [&plant](const math::Vec2& p) { return (p - plant).Magnitude(); };
    const struct {
        const char* name;  // the category's name in the shop
        math::Vec2 at;
    } near = {"COUNTER_TXT", centre("rm000_counter_001")},
      far = {"WINDOWS_TXT", centre("rm000_windows_001")};
    ASSERT_LT(distance(near.at), distance(far.at));
    // a plural's last letter left off: "Windows" is named by "window"
    auto stem = [](std::string s) {
        s = Lower(s);
        if (s.size() > 3 && s.back() == 's') s.pop_back();
        return s;
    };
    for (const char* language : {"english", "german"}) {
        ASSERT_GT(GetConsole().Command(std::string("ChooseLanguage('") + language + "')"), 0);
        const std::string text = Lower(gamekit::LangText("TUTORIAL_SHOP_BUY_PLANT"));
        EXPECT_NE(text.find(stem(gamekit::LangText(near.name))), std::string::npos)
            << language << ": \"" << text << "\"";
        EXPECT_EQ(text.find(stem(gamekit::LangText(far.name))), std::string::npos)
            << language << ": \"" << text << "\"";
    }
}

}  // namespace
