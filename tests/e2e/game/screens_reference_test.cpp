// The game's first screens compared with reference pictures (within a tolerance): the menu, the
// players' popup holding seven players, the opening story's first page, the shop's story popup
// and the credits; the story popup and the tutorial's box in German, kept to look at; and every
// panel's texts measured against their boxes in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_cutscene_state.h"
#include "gameflow/ui_popup.h"
#include "render/text/font.h"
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
    bool WaitShown(const char* popup, bool shown = true) {
        return FramesUntil([&] {
            gameflow::UIPopup* p = gameflow::UIPopupManager::GetInstance()->FindPopup(popup, false);
            return p && !p->IsAnimating() && p->IsVisible() == shown;
        });
    }
    // The first player typed in; the menu without a popup.
    void FirstPlayer() {
        ASSERT_TRUE(WaitShown("createprofile"));
        ASSERT_TRUE(harness::PushText(sdl_, "Ann"));
        Frames(2);
        ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_RETURN, SDLK_RETURN));
        ASSERT_TRUE(WaitShown("createprofile", false));
    }
    void Check(const std::string& name) {
        const vt_test::Picture shot = Shot();
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, shot);
        EXPECT_TRUE(vt_test::MatchesReference(shot, Reference(name), kTolerance, kMaxDiffering));
    }
    void Keep(const std::string& name) {
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, Shot());
    }
    // Into the shop as a player who has heard the opening.
    void EnterShop() {
        oxr::SetInt(save::kOpeningStoryShown, 1);
        GoTo("shop");
    }
};

TEST_F(GameScreens, TheMenuAndSevenPlayers) {
    ASSERT_NO_FATAL_FAILURE(FirstPlayer());
    Frames(60);
    Check("game_menu.png");

    for (const char* name : {"Bo", "Cleo", "Dag", "Edda", "Finn", "Gesa"})
        ASSERT_TRUE(GetRMS()->AddProfile(name, "english", ""));
    ClickWidget("PLAYERS");
    ASSERT_TRUE(WaitShown("profile"));
    Frames(10);
    Check("game_profiles_seven.png");
}

TEST_F(GameScreens, TheOpeningStorysFirstPage) {
    ASSERT_NO_FATAL_FAILURE(FirstPlayer());
    ASSERT_TRUE(
        GetConsole().Do("GetCutSceneState():SetStartPage('THEME_A_000'); GoToState('story');") > 0);
    ASSERT_TRUE(FramesUntil([] {
        return Flow()->GetCurrentStateName() == "story" && !Flow()->GetTransitions().IsRunning() &&
               !oxr::GetCutSceneState()->GetCutscene()->HasEffect();
    }));
    Frames(30);
    Check("game_story_theme_a_000.png");
}

TEST_F(GameScreens, TheShopsStoryPopupAndTheCredits) {
    ASSERT_NO_FATAL_FAILURE(FirstPlayer());
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(WaitShown("cutscene_ui"));
    Frames(30);
    Check("game_story_popup.png");

    GoTo("credits");
    Frames(150);
    Check("game_credits.png");
}

TEST_F(GameScreens, TheStoryAndTheTutorialInGerman) {
    ASSERT_NO_FATAL_FAILURE(FirstPlayer());
    ASSERT_TRUE(GetConsole().Do("ChooseLanguage('german')") > 0);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(WaitShown("cutscene_ui"));
    Frames(30);
    Keep("game_story_popup_german.png");
    for (int page = 0; page < 3; ++page) {
        Click(512, 384);
        Frames(4);
    }
    ASSERT_TRUE(WaitShown("yesno"));
    Keep("game_tutorial_question_german.png");
    ClickWidget("YesWidget");
    oxr::OXRTutorial& tutorial = oxr::OXRTutorial::GetInstance();
    ASSERT_TRUE(FramesUntil([&] { return tutorial.GetBoxState() == oxr::OXRTutorial::kShown; }));
    Frames(10);
    Keep("game_tutorial_german.png");
}

void CollectWidgets(ui::UIWidget* widget, std::vector<ui::UIWidget*>& out) {
    out.push_back(widget);
    std::vector<ui::UIWidget*> children;
    widget->GetChildren(children);
    for (ui::UIWidget* child : children) CollectWidgets(child, out);
}

// Every fixed text of every panel, in both languages, fits its box: no line wider than the box,
// and no more lines than the box holds (a one-line label may be taller than its box: it is drawn
// centred across it).
TEST_F(GameScreens, EveryTextFitsItsWidgetInEnglishAndGerman) {
    ASSERT_NO_FATAL_FAILURE(FirstPlayer());
    constexpr float kSlack = 0.002f;  // two pixels of the 1024 x 768 screen
    for (const char* language : {"english", "german"}) {
        ASSERT_TRUE(GetConsole().Do(std::string("ChooseLanguage('") + language + "')") > 0);
        Frames(3);
        std::vector<ui::UIWidget*> widgets;
        for (ui::UIWidget* panel : GetUIMan()->GetPanels()) CollectWidgets(panel, widgets);
        int checked = 0;
        for (ui::UIWidget* widget : widgets) {
            const ui::WidgetText& text = widget->GetTextField();
            Font* font = text.GetFont();
            if (text.GetText().empty() || text.IsEditable() || !font) continue;
            const math::Vec2 box = text.GetInnerSize();
            math::Vec2 offset, size;
            int lines = 0;
            font->MeasureText(text.GetText(), math::Vec2(box.x, 1.0e5f), offset, size,
                              ui::WidgetText::kMeasureFlags, &lines);
            ++checked;
            EXPECT_TRUE(lines >= 1 && size.x <= box.x + kSlack &&
                        (lines == 1 || size.y <= box.y + kSlack))
                << language << ": " << widget->GetName() << " \"" << widget->GetText()
                << "\" needs " << size.x << " x " << size.y << " (" << lines << " lines) in "
                << box.x << " x " << box.y;
        }
        EXPECT_GT(checked, 100) << language;
    }
}

}  // namespace
