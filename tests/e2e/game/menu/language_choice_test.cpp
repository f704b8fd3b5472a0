// The language chosen by a player in the real game, with clicks on the settings' and the
// language popup's buttons: every choice takes effect at once, as often as the player likes, in
// one opening of the settings, from the menu and from a level's pause; the choice is in the
// save on disk; a language that cannot be loaded is told on screen and in the log and changes
// nothing.
#include <SDL.h>

#include <string>

#include "support/game/room_mode_fixture.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace {

using roommodes::RoomModeTest;

struct Language {
    const char* name;
    const char* button;  // its button in the language popup
    const char* title;   // the popup's title in it
    const char* back;    // its Back button
    const char* settings_title;
};

const Language kEnglish = {"english", "LangEnglish", "Language", "Back", "Settings"};
const Language kGerman = {"german", "LangGerman", "Sprache", "Zurück", "Einstellungen"};

class LanguageChoice : public RoomModeTest {
protected:
    static std::string PopupText(const char* popup, const char* widget) {
        ui::UIWidget* w = gamekit::PopupWidget(popup, widget);
        return w ? w->GetText() : "<missing>";
    }
    // The store-wide language as the save on disk holds it.
    std::string SavedLanguage() const {
        const std::string bytes = SaveBytes();
        return bytes.size() > 27 ? std::string(bytes.c_str() + 27) : "<no save>";
    }
    // The settings are open: Language, then each language in turn by its button, each seen in
    // the popup's texts at once and kept by the store.
    void ChooseInTurn(std::initializer_list<const Language*> languages, const std::string& shot) {
        ASSERT_NO_FATAL_FAILURE(ClickIn("settings", "Language"));
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("language"); }));
        for (const Language* language : languages) {
            ASSERT_NO_FATAL_FAILURE(ClickIn("language", language->button));
            EXPECT_EQ(PopupText("language", "LanguageTitle"), language->title) << language->name;
            EXPECT_EQ(PopupText("language", "okBtn"), language->back) << language->name;
            EXPECT_EQ(GetRMS()->GetLanguage(), language->name);
            EXPECT_TRUE(gamekit::PopupShown("language")) << language->name;
            KeepShot(shot + "_" + language->name + ".png");
        }
    }
    // Back to the settings and out of them (the store is written on the way).
    void CloseSettings(const Language& language) {
        ASSERT_NO_FATAL_FAILURE(ClickIn("language", "okBtn"));
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
        EXPECT_EQ(PopupText("settings", "SettingsTitle"), language.settings_title);
        ASSERT_NO_FATAL_FAILURE(ClickIn("settings", "backbutton"));
        ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings", false); }));
    }
};

TEST_F(LanguageChoice, EveryChoiceInOneOpeningOfTheMenusSettingsTakesEffect) {
    GoTo("menu");
    ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("SETTINGS")));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    ASSERT_NO_FATAL_FAILURE(ChooseInTurn({&kGerman, &kEnglish, &kGerman}, "language_menu"));
    // Back to the settings and into the language popup again: still every choice works.
    ASSERT_NO_FATAL_FAILURE(ClickIn("language", "okBtn"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    ASSERT_NO_FATAL_FAILURE(ChooseInTurn({&kEnglish, &kGerman}, "language_menu_again"));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(kGerman));
    EXPECT_EQ(SavedLanguage(), "german");
    // The menu behind speaks it too.
    EXPECT_EQ(gamekit::WidgetText("PLAY"), gamekit::LangText("PLAY_TXT"));
    EXPECT_EQ(gamekit::LangText("LANGUAGE_TITLE"), "Sprache");
}

TEST_F(LanguageChoice, EveryChoiceFromALevelsPauseTakesEffect) {
    ASSERT_NO_FATAL_FAILURE(Enter("Market", 3, "minigame_nh"));
    Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0);
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("pause"); }));
    ASSERT_NO_FATAL_FAILURE(ClickIn("pause", "PauseSettings"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    ASSERT_NO_FATAL_FAILURE(ChooseInTurn({&kGerman, &kEnglish, &kGerman}, "language_pause"));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(kGerman));
    EXPECT_EQ(SavedLanguage(), "german");
    EXPECT_EQ(State(), "minigame_nh");
}

TEST_F(LanguageChoice, ALanguageThatCannotBeLoadedIsToldAndChangesNothing) {
    GoTo("menu");
    ASSERT_NO_FATAL_FAILURE(ClickAt(GetUIMan()->GetWidget("SETTINGS")));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("settings"); }));
    ASSERT_NO_FATAL_FAILURE(ChooseInTurn({&kGerman}, "language_failed"));
    // A button of a language whose texts are missing.
    ui::UIWidget* german = gamekit::PopupWidget("language", "LangGerman");
    ASSERT_NE(german, nullptr);
    german->SetEventScript(ui::EVENT_LMB_RELEASE, "ChooseLanguage('klingon')");
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(ClickIn("language", "LangGerman"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("prompt"); }));
    KeepShot("language_failed_prompt.png");
    EXPECT_TRUE(LogHas("Language klingon could not be loaded"))
        << ::testing::PrintToString(LogLines());
    EXPECT_EQ(gamekit::WidgetText("namebox"), "Sprache fehlt");
    // The texts, the store and the popup stay German.
    EXPECT_EQ(gamekit::LangText("LANGUAGE_TITLE"), "Sprache");
    EXPECT_EQ(PopupText("language", "LanguageTitle"), "Sprache");
    EXPECT_EQ(GetRMS()->GetLanguage(), "german");
    ASSERT_NO_FATAL_FAILURE(ClickIn("prompt", "btn_ok"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("prompt", false); }));
    // Another choice still works.
    ASSERT_NO_FATAL_FAILURE(ClickIn("language", "LangEnglish"));
    EXPECT_EQ(PopupText("language", "LanguageTitle"), "Language");
    EXPECT_EQ(GetRMS()->GetLanguage(), "english");
}

}  // namespace
