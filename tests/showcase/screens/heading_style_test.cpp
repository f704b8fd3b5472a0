// The headings of the screens and popups in the program on the OpenGL renderer, in English and
// in German: every heading is drawn in the one heading style (the "Heading" skin: the title
// font, its own colour, on the ribbon) and its text fits the ribbon on one line, as does the
// menu's welcome line. With VT_TEST_OUTPUT_DIR set, each screen is kept as
// headings_<language>_<screen>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameflow/ui_popup.h"
#include "render/text/font.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"

namespace {

using gameflow::UIPopupManager;

struct Screen {
    const char* name;  // of the kept picture
    // How the screen is reached: a game state (through a fade), a popup shown over the menu,
    // the message prompt under the title `target`, or a panel added over the menu.
    enum Kind { kState, kPopup, kPrompt, kPanel } kind;
    const char* target;
    const char* panel;
    std::vector<const char*> headings;
    const char* text = nullptr;  // put into a heading that the game fills
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"settings", Screen::kPopup, "Settings", "Settings", {"SettingsTitle"}},
        {"language", Screen::kPopup, "Language", "Language", {"LanguageTitle"}},
        {"players", Screen::kPopup, "Profile", "Profile", {"ProfileTitle"}},
        {"new_player", Screen::kPopup, "CreateProfile", "CreateProfile", {"CreateProfileTitle"}},
        {"pause", Screen::kPopup, "Pause", "Pause", {"PauseTitle"}},
        {"gain_item", Screen::kPanel, "ui/gain_item.ui", "GainItem", {"GainItemTitle"}},
        {"journal", Screen::kPanel, "ui/journal.ui", "journal", {"title"}, "JOURNAL_LAMP_TITLE"},
        {"prompt_notice", Screen::kPrompt, "NOTICE_TITLE", "Prompt", {"namebox"}},
        {"prompt_rest", Screen::kPrompt, "REST_TITLE", "Prompt", {"namebox"}},
        {"prompt_name", Screen::kPrompt, "PROFILE_NAME_TITLE", "Prompt", {"namebox"}},
        {"prompt_not_saved", Screen::kPrompt, "SAVE_FAILED_TITLE", "Prompt", {"namebox"}},
        {"prompt_players", Screen::kPrompt, "TOO_MANY_PROFILES", "Prompt", {"namebox"}},
        {"prompt_screen", Screen::kPrompt, "RESOLUTION_TOO_SMALL", "Prompt", {"namebox"}},
        {"market", Screen::kState, "market", "Market", {"MarketBanner"}},
        {"workshop", Screen::kState, "workshop", "Workshop", {"WorkshopBanner"}},
        {"cinema", Screen::kState, "cinema", "cinema", {"CinemaBanner"}},
        {"story", Screen::kState, "story", "story", {"story_title"}},
        {"gallery",
         Screen::kState,
         "gallery",
         "Gallery",
         {"GalleryBanner", "ScoresTitle", "CalendarTitle", "WeekTitle"}},
        {"garden", Screen::kState, "garden", "Garden", {"GardenTitle"}},
        {"effects", Screen::kPanel, "ui/effects.ui", "effects", {"Title"}},
        {"widgets", Screen::kPanel, "ui/widgets.ui", "widgets", {"Title"}},
    };
    return screens;
}

class HeadingStyle : public harness::ShowcaseFrames,
                     public ::testing::WithParamInterface<const char*> {
protected:
    // The heading's checks; the message names what is wrong.
    static void ExpectHeadingStyle(const std::string& screen, ui::UIWidget* heading) {
        const std::string where = screen + ": " + heading->GetName();
        ASSERT_NE(heading->GetSkinElement(), nullptr) << where;
        EXPECT_EQ(heading->GetSkinElement()->GetName(), "Heading") << where;
        EXPECT_NE(heading->GetSkinElement()->GetSkin(), nullptr) << where;
        EXPECT_EQ(heading->GetFont(), "TitleFont") << where;
        EXPECT_EQ(heading->GetTextColor(), 0xFFFFFFFFu) << where;
        Font* font = heading->GetTextField().GetFont();
        ASSERT_NE(font, nullptr) << where;
        const std::string text = heading->GetText();
        EXPECT_FALSE(text.empty()) << where;
        EXPECT_EQ(text.find("_TITLE"), std::string::npos) << where << " shows " << text;
        EXPECT_EQ(Lines(heading), 1) << where << ": \"" << text << "\" does not fit its ribbon";
    }
    // The lines the widget's text takes in its box.
    static int Lines(ui::UIWidget* widget) {
        Font* font = widget->GetTextField().GetFont();
        if (!font) return 0;
        const math::Vec2 box = widget->GetSize() - widget->GetTextField().GetBorder() * 2.0f;
        math::Vec2 pos, size;
        int lines = 0;
        font->MeasureText(widget->GetText(), box, pos, size, 0, &lines);
        return lines;
    }

    void Keep(const std::string& name) {
        const std::string kept =
            vt_test::KeptOutputPath("headings_" + std::string(GetParam()) + "_" + name + ".png");
        if (!kept.empty()) vt_test::WritePng(kept, Shot());
    }
};

TEST_P(HeadingStyle, EveryHeadingUsesTheOneStyle) {
    scoped_locale_.reset();  // puts the locale back before the next is set
    scoped_locale_ = std::make_unique<harness::ScopedLocale>(
        std::string(GetParam()) == "german" ? "de_DE.UTF-8" : "en_GB.UTF-8");
    StartProgram();
    Move(4, 760);
    ASSERT_TRUE(RunFrames(2));
    Keep("menu");
    // The welcome line, in the title font too, keeps to one line.
    ui::UIWidget* welcome = GetUIMan()->GetWidget("WelcomeText");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(Lines(welcome), 1) << welcome->GetText();
    UIPopupManager* popups = UIPopupManager::GetInstance();
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        ui::UIWidget* added = nullptr;
        if (screen.kind == Screen::kState) {
            GoTo(screen.target);
            ASSERT_TRUE(RunFrames(20));
        } else if (screen.kind == Screen::kPopup) {
            ASSERT_NE(popups->ShowPopup(screen.target, true), nullptr);
            ASSERT_TRUE(RunFrames(20));
        } else if (screen.kind == Screen::kPrompt) {
            ASSERT_TRUE(popups->ShowPrompt(screen.target, "REST_TEXT", "OK_TXT", nullptr));
            ASSERT_TRUE(RunFrames(20));
        } else {
            added = GetUIMan()->AddPanel(screen.target);
            ASSERT_NE(added, nullptr);
            ASSERT_TRUE(RunFrames(5));
        }
        ui::UIWidget* panel = GetUIMan()->GetPanel(screen.panel);
        ASSERT_NE(panel, nullptr) << screen.panel;
        if (screen.text) {
            for (const char* name : screen.headings)
                if (ui::UIWidget* heading = panel->GetWidgetByName(name))
                    heading->SetText(screen.text);
            ASSERT_TRUE(RunFrames(2));
        }
        for (const char* name : screen.headings) {
            ui::UIWidget* heading = panel->GetWidgetByName(name);
            ASSERT_NE(heading, nullptr) << name;
            ExpectHeadingStyle(screen.name, heading);
        }
        Keep(screen.name);
        if (screen.kind == Screen::kPopup || screen.kind == Screen::kPrompt) {
            popups->HideAllPopups(false);
            ASSERT_TRUE(RunFrames(5));
        } else if (added) {
            GetUIMan()->RemovePanel(added, true);
            ASSERT_TRUE(RunFrames(2));
        } else {
            GoTo("MainMenu");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HeadingStyle, ::testing::Values("english", "german"));

}  // namespace
