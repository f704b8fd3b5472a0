// The help of a friend's set as a new player meets it on entering the mode, in English and
// German: it names what the friend collects with the word of the mode's own title, and stands in
// its box.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/ui_popup.h"
#include "support/game/room_mode_fixture.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"

namespace sethelpwords {

using roommodes::RoomModeTest;

class SetHelpWords : public RoomModeTest {};

TEST_F(SetHelpWords, TheHelpNamesTheSetAsTheModesTitleDoes) {
    for (const char* language : {"english", "german"}) {
        SCOPED_TRACE(language);
        gamekit::PlayerSteps steps = gamekit::PlayerSteps().Timed().Tutorials(true);
        steps.language = language;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(std::string("Ann ") + language, steps));
        ASSERT_TRUE(RunLua(std::string("ChooseLanguage('") + language + "')"));
        ASSERT_NO_FATAL_FAILURE(Enter("Bakery", 3, "minigame_ho"));
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("Prompt"); }));
        ui::UIWidget* message = gamekit::PopupWidget("Prompt", "messagebox");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetText(), Text("Tutorial_ho"));
        // The title's last word is what the friend collects ("A friend's set").
        const std::string title = Text("MODE_HO_TXT");
        const std::string set = title.substr(title.rfind(' ') + 1);
        ASSERT_FALSE(set.empty());
        EXPECT_NE(message->GetText().find(set), std::string::npos)
            << "\"" << message->GetText() << "\" does not say \"" << set << "\"";
        const ui::WidgetText& field = message->GetTextField();
        EXPECT_GT(gamekit::TextLines(*message), 0);
        EXPECT_LE(field.GetTextSize().y, field.GetInnerSize().y) << message->GetText();
        KeepShot(std::string("set_help_") + language + ".png");
        ASSERT_NO_FATAL_FAILURE(ClickIn("Prompt", "btn_ok", 2));
        ASSERT_TRUE(RunUntil([] { return gamekit::Popups()->GetVisibleCount() == 0; }));
        GoTo("map");
    }
}

}  // namespace sethelpwords
