// The shop tutorial's texts name the buttons they ask for as the buttons read, in English and
// in German: a player looks for the word on the shop's card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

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
        ASSERT_GT(GetConsole().Do(std::string("ChooseLanguage('") + language + "')"), 0);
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

}  // namespace
