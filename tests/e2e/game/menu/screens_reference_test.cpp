// The game's first screens compared with reference pictures (within a tolerance): the menu, the
// players' popup holding seven players, the opening story's first page, the shop's story popup
// and the credits; the story popup and the tutorial's box in German, kept to look at; and every
// panel's texts measured against their boxes in both languages (no word of a thing's name, a
// wish or a clue broken across lines).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_cutscene_state.h"
#include "gameflow/ui_popup.h"
#include "render/text/font.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;

std::string Reference(const std::string& name) {
    return std::string(VT_FIXTURES_DIR) + "/game/" + name;
}

// Animated scenes (the harbour, sparkles, the story's pan) are drawn on the fixed frame step:
// the tolerance covers the renderer's rounding.
constexpr int kTolerance = 40;
constexpr int kMaxDiffering = 12000;

class GameScreens : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    void Check(const std::string& name) {
        const vt_test::Picture shot = Shot();
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, shot);
        EXPECT_TRUE(vt_test::MatchesReference(shot, Reference(name), kTolerance, kMaxDiffering));
    }
    // Into the shop as a player who has heard the opening.
    void EnterShop() {
        oxr::SetInt(save::kOpeningStoryShown, 1);
        GoTo("shop");
    }
};

TEST_F(GameScreens, TheMenuAndSevenPlayers) {
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    ASSERT_TRUE(RunFrames(60));
    Check("game_menu.png");

    for (const char* name : {"Bo", "Cleo", "Dag", "Edda", "Finn", "Gesa"})
        ASSERT_TRUE(GetRMS()->AddProfile(name, "english", ""));
    ClickAt("PLAYERS", 0);
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("profile"); }));
    ASSERT_TRUE(RunFrames(10));
    Check("game_profiles_seven.png");
}

TEST_F(GameScreens, TheOpeningStorysFirstPage) {
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    ASSERT_TRUE(GetConsole().Command(
                    "GetCutSceneState():SetStartPage('THEME_A_000'); GoToState('story');") > 0);
    ASSERT_TRUE(RunUntil([] {
        return Flow()->GetCurrentStateName() == "story" && !Flow()->GetTransitions().IsRunning() &&
               !oxr::GetCutSceneState()->GetCutscene()->HasEffect();
    }));
    ASSERT_TRUE(RunFrames(30));
    Check("game_story_theme_a_000.png");
}

TEST_F(GameScreens, TheShopsStoryPopupAndTheCredits) {
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("cutscene_ui"); }));
    ASSERT_TRUE(RunFrames(30));
    Check("game_story_popup.png");

    GoTo("credits");
    ASSERT_TRUE(RunFrames(150));
    Check("game_credits.png");
}

TEST_F(GameScreens, TheStoryAndTheTutorialInGerman) {
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    ASSERT_TRUE(GetConsole().Command("ChooseLanguage('german')") > 0);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("cutscene_ui"); }));
    ASSERT_TRUE(RunFrames(30));
    KeepShot("game_story_popup_german.png");
    for (int page = 0; page < 3; ++page) {
        ClickAt(512, 384, 4);
    }
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    KeepShot("game_tutorial_question_german.png");
    ClickAt("YesWidget", 0);
    oxr::OXRTutorial& tutorial = oxr::OXRTutorial::GetInstance();
    ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() == oxr::OXRTutorial::kShown; }));
    ASSERT_TRUE(RunFrames(10));
    KeepShot("game_tutorial_german.png");
}

void CollectWidgets(ui::UIWidget* widget, std::vector<ui::UIWidget*>& out) {
    out.push_back(widget);
    std::vector<ui::UIWidget*> children;
    widget->GetChildren(children);
    for (ui::UIWidget* child : children) CollectWidgets(child, out);
}

// Why the widget's text does not fit its box ("" when it does): a line wider than the box, or
// more lines than the box holds (a one-line label may be taller than its box: it is drawn
// centred across it).
std::string Unfit(const ui::UIWidget& widget) {
    constexpr float kSlack = 0.002f;  // two pixels of the 1024 x 768 screen
    const ui::WidgetText& text = widget.GetTextField();
    Font* font = text.GetFont();
    if (text.GetText().empty() || !font) return "";
    const math::Vec2 box = text.GetInnerSize();
    math::Vec2 offset, size;
    int lines = 0;
    font->MeasureText(text.GetText(), math::Vec2(box.x, 1.0e5f), offset, size,
                      ui::WidgetText::kMeasureFlags, &lines);
    if (lines >= 1 && size.x <= box.x + kSlack && (lines == 1 || size.y <= box.y + kSlack))
        return "";
    return widget.GetName() + " \"" + widget.GetText() + "\" needs " + std::to_string(size.x) +
           " x " + std::to_string(size.y) + " (" + std::to_string(lines) + " lines) in " +
           std::to_string(box.x) + " x " + std::to_string(box.y);
}

// A word of the widget's text wider than its box ("" when none is): the lines would break inside
// it ("Schmetterli / ng").
std::string BrokenWord(const ui::UIWidget& widget) {
    constexpr float kSlack = 0.002f;
    const ui::WidgetText& text = widget.GetTextField();
    Font* font = text.GetFont();
    if (!font) return "";
    const float box = text.GetInnerSize().x;
    std::wistringstream words(text.GetText());
    for (std::wstring word; words >> word;) {
        math::Vec2 offset, size;
        font->MeasureText(word, math::Vec2(1.0e5f, 1.0e5f), offset, size,
                          ui::WidgetText::kMeasureFlags);
        if (size.x > box + kSlack)
            return widget.GetName() + " \"" + widget.GetText() + "\": a word needs " +
                   std::to_string(size.x) + " in " + std::to_string(box);
    }
    return "";
}

// The keys of the campaign's texts (item names, clues) as tools/placeart writes them.
std::vector<std::string> CampaignKeys(const std::string& prefix) {
    std::vector<std::string> keys;
    std::ifstream in(std::string(VT_SOURCE_DIR) + "/data/localization/campaign/english.txt");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) keys.push_back(line.substr(0, line.find(' ')));
    return keys;
}

TEST_F(GameScreens, EveryTextFitsItsWidgetInEnglishAndGerman) {
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann"));
    for (const char* language : {"english", "german"}) {
        ASSERT_TRUE(GetConsole().Command(std::string("ChooseLanguage('") + language + "')") > 0);
        ASSERT_TRUE(RunFrames(3));
        // Every fixed text of every panel.
        std::vector<ui::UIWidget*> widgets;
        for (ui::UIWidget* panel : GetUIMan()->GetPanels()) CollectWidgets(panel, widgets);
        int checked = 0;
        for (ui::UIWidget* widget : widgets) {
            if (widget->GetTextField().GetText().empty() || widget->GetTextField().IsEditable())
                continue;
            ++checked;
            EXPECT_EQ(Unfit(*widget), "") << language;
        }
        EXPECT_GT(checked, 100) << language;
        // The texts filled in during play, in the widgets that show them: a thing's name in the
        // search list and in a customer's wish, a clue in the clue bar.
        struct Shown {
            const char* panel;
            const char* widget;
            const char* prefix;
        };
        for (const Shown& shown : {Shown{"minigame_nh", "minigame_item1", "item_"},
                                   Shown{"minigame_rm", "customer_0_text", "item_"},
                                   Shown{"minigame_pc", "hint_slot_01", "CLUE_"}}) {
            ui::UIWidget* panel = GetUIMan()->GetPanel(shown.panel);
            ui::UIWidget* widget = panel ? panel->GetWidgetByName(shown.widget) : nullptr;
            ASSERT_NE(widget, nullptr) << shown.panel << "/" << shown.widget;
            const std::vector<std::string> keys = CampaignKeys(shown.prefix);
            EXPECT_GT(keys.size(), 25u) << shown.prefix;
            for (const std::string& key : keys) {
                widget->SetText(key);
                EXPECT_NE(widget->GetText(), key) << language << ": " << key << " untranslated";
                EXPECT_EQ(Unfit(*widget), "") << language << " in " << shown.panel;
                EXPECT_EQ(BrokenWord(*widget), "") << language << " in " << shown.panel;
            }
            widget->SetText("");
        }
    }
}

}  // namespace
