// The prompt box's ribbon holds a short title of its own, never the message: every title the
// game gives a prompt is translated and fits the ribbon on one line in English and German, and
// relaxed play's closing box is titled, with its money in the message below.
#include <gtest/gtest.h>

#include <string>

#include "core/str_man.h"
#include "core/string_util.h"
#include "game/modes/pictures/oxr_minigame_df_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/room_mode_fixture.h"
#include "uikit/ui_widget.h"

namespace prompttitles {

using roommodes::RoomModeTest;
namespace save = oxr::save;

gameflow::UIPopupManager* Popups() { return gameflow::UIPopupManager::GetInstance(); }

// Gives null when no prompt is found, so the tests assert on the result before they read any text
// from it.
ui::UIWidget* PromptWidget(const char* name) {
    gameflow::UIPopup* prompt = Popups()->FindPopup("Prompt", false);
    return prompt ? prompt->GetWidget(name) : nullptr;
}

class PromptTitles : public RoomModeTest {
protected:
    // A fatal assertion in here only returns from this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The two frames run before anyone reads
    // text in the new language.
    void Language(const char* language) {
        ASSERT_TRUE(RunLua(std::string("ChooseLanguage('") + language + "')"));
        ASSERT_TRUE(RunFrames(2));
    }
};

TEST_F(PromptTitles, EveryTitleIsTranslatedAndFitsTheRibbonOnOneLine) {
    // Each title the game's prompts use, with the message it goes with.
    const struct {
        // A text key; the shown title is compared with it to tell whether a translation was found.
        const char* title;
        // Usually a text key too, but the furniture row passes plain words. Some rows share a
        // message, as only its difference from the title matters here.
        const char* message;
    } prompts[] = {
        {"YOU_EARNED_MONEY_TITLE", "YOU_EARNED_MONEY"},
        {"RESOLUTION_TOO_SMALL", "RESOLUTION_TOO_SMALL_TXT"},
        {"NEED_TO_UNLOCK_ITEM", "NEED_TO_UNLOCK_ITEM_TXT"},
        {"INSUFFICIENT_FUNDS", "INSUFFICIENT_FUNDS_TXT"},
        {"MORE_GAMES_FAILED", "MORE_GAMES_FAILED_TXT"},
        {"MAX_PROFILES", "MAX_PROFILES_TXT"},
        {"BLANK_NAME", "BLANK_NAME_TXT"},
        {"DUPLICATE_NAME", "DUPLICATE_NAME_TXT"},
        {"HO_UNLOCKED", "HO_UNLOCK_PROMPT"},
        {"SHOP_CATEGORY_UNLOCKED", "New furniture: Rugs"},
        {"HELP_TXT", "Tutorial_shop"},
        {"TOO_MANY_PROFILES", "TOO_MANY_PROFILES_TXT"},
        {"PROFILE_NAME_TITLE", "BLANK_NAME_TXT"},
        {"SAVE_FAILED_TITLE", "CORRUPT_SAVE_MSG"},
        {"MG_MESSAGE_TITLE", "MAX_PROFILES_TXT"},
    };
    // Fifteen titles in two languages make thirty rounds, all through the one popup named
    // "Prompt".
    for (const char* language : {"english", "german"}) {
        ASSERT_NO_FATAL_FAILURE(Language(language));
        for (const auto& p : prompts) {
            ASSERT_TRUE(Popups()->ShowPrompt(p.title, p.message, "OK_TXT", nullptr));
            ui::UIWidget* title = PromptWidget("namebox");
            ui::UIWidget* message = PromptWidget("messagebox");
            ASSERT_TRUE(title && message);
            // A title still equal to its key counts as untranslated.
            EXPECT_NE(title->GetText(), p.title) << language << ": untranslated";
            EXPECT_NE(title->GetText(), message->GetText()) << language << ": " << p.title;
            // A percent sign would mark a printf-style placeholder; amounts belong in the message.
            EXPECT_EQ(title->GetText().find('%'), std::string::npos) << title->GetText();
            EXPECT_EQ(gamekit::TextLines(*title), 1)
                << language << ": \"" << title->GetText() << "\"";
            // The next round shows the same popup again, so this one must finish its closing
            // animation first.
            Popups()->HidePopup("Prompt");
            ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
        }
    }
}

TEST_F(PromptTitles, RelaxedPlaysClosingBoxHasItsTitleAndTheMoneyInItsMessage) {
    // Play mode and language are both set before Enter, so the round starts with them in place.
    oxr::SetInt(save::kPlayMode, 1);
    ASSERT_NO_FATAL_FAILURE(Language("german"));
    ASSERT_NO_FATAL_FAILURE(Enter("Bakery", 0, "minigame_df"));
    oxr::OXRMinigameDFState* df = oxr::GetStateMinigameDF();
    ASSERT_NE(df, nullptr);
    // The round's money comes to 75 + 0 = 75, the number looked for in the message below.
    df->AddRoundMoney(75);
    df->AddRoundMoney(0);
    df->EndGame();
    // Waits for the box to exist, be visible and stand still, so the screenshot and the checks see
    // it settled.
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* p = Popups()->FindPopup("Prompt", false);
        return p && p->IsVisible() && !p->IsAnimating();
    }));
    KeepShot("prompt_relaxed_end.png");
    // The clock's label stands alone, without the empty frame of the digits.
    ui::UIWidget* clock = df->GetPanel()->GetWidgetByName("minigame_clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->GetWidgetByName("total_time_txt")->IsVisibleInTree());
    EXPECT_FALSE(clock->GetWidgetByName("clock_bg")->IsVisibleInTree());
    ui::UIWidget* title = PromptWidget("namebox");
    ui::UIWidget* message = PromptWidget("messagebox");
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->GetText(), Text("YOU_EARNED_MONEY_TITLE"));
    EXPECT_EQ(gamekit::TextLines(*title), 1);
    // German for coins: the word must stand in the message and, by the last check, be absent from
    // the title.
    EXPECT_NE(message->GetText().find("Münzen"), std::string::npos) << message->GetText();
    EXPECT_NE(message->GetText().find("75"), std::string::npos) << message->GetText();
    EXPECT_EQ(title->GetText().find("Münzen"), std::string::npos) << title->GetText();
}

}  // namespace prompttitles
