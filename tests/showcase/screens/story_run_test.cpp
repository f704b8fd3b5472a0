// The demo story in the running program on the built data (fake window, recording device, the
// audio back end on SDL's dummy driver, fixed frame step): typed on the console, walked with
// the Next and Back buttons to its end, in English and in German; the titles, the voice lines
// and the state the story returns to.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/cutscene.h"
#include "gameflow/game_flow_manager.h"
#include "render/audio/bass_audio.h"
#include "showcase/demo_story.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

using gameflow::GameFlowManager;
using harness::GameRun;

namespace {

GameFlowManager* StoryFlow() { return GameFlowManager::GetInstance(); }

struct Language {
    const char* locale;
    const char* titles[3];
    const char* text_start;
};

class StoryRun : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        ASSERT_TRUE(run_.Start());
        ASSERT_TRUE(run_.Frame());
        Frames(30);  // past the pause after the focus came
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(run_.Frame());
    }
    gameflow::Cutscene* Story() {
        auto* state = dynamic_cast<showcase::StoryState*>(StoryFlow()->GetState("story"));
        return state ? state->GetCutscene() : nullptr;
    }
    std::string Scene() {
        gameflow::Cutscene* story = Story();
        return story && story->GetCurrentScene() ? story->GetCurrentScene()->name : "<none>";
    }
    // Clicks a button of the story panel and waits until the scene it leads to has settled.
    void Press(const char* button, const std::string& scene) {
        ui::UIWidget* w = GetUIMan()->GetWidget(button);
        ASSERT_NE(w, nullptr) << button;
        ASSERT_TRUE(w->IsVisibleInTree()) << button;
        run_.ClickAt(w->GetPosition() + w->GetSize() * 0.5f);
        ASSERT_TRUE(run_.Frame());
        ASSERT_TRUE(Story()->HasEffect()) << "no fade after " << button;
        ASSERT_TRUE(run_.FramesUntil([&] { return Scene() == scene && !Story()->HasEffect(); }))
            << button << " did not lead to " << scene;
    }
    static std::string Title() { return GetUIMan()->GetWidget("story_title")->GetText(); }
    static bool Playing(int channel) {
        return channel != -1 && audio::BassAudio::GetInstance().IsChannelActive(channel);
    }

    harness::ShowcaseEnvironment env_;
    harness::ScopedLocale locale_{GetParam().locale};
    GameRun run_{env_};
};

TEST_P(StoryRun, TypedOnTheConsoleItIsWalkedWithNextAndBackToItsEnd) {
    const Language& lang = GetParam();
    env_.ClearLog();
    ASSERT_TRUE(run_.TypeOnConsole("SetTransitionEffect('fade', 'story', '')"));
    ASSERT_TRUE(run_.FramesUntil([] {
        return StoryFlow()->GetCurrentStateName() == "story" &&
               !StoryFlow()->GetTransitions().IsRunning();
    }));
    EXPECT_TRUE(env_.LogHas("Entering game state story"));
    ASSERT_NE(Story(), nullptr);
    // (the demo story's three scenes, then the chapter's opening, the crab's tale and the end,
    // stories of their own)
    ASSERT_EQ(Story()->GetScenes().size(), 6u);
    // The first scene is shown at once and starts (with its voice) at the story's first update.
    ASSERT_EQ(Scene(), "arrival");
    ASSERT_TRUE(run_.FramesUntil([&] { return !Story()->GetPendingScene(); }));
    EXPECT_EQ(Title(), lang.titles[0]);
    EXPECT_EQ(GetUIMan()->GetWidget("story_text")->GetText().rfind(lang.text_start, 0), 0u);
    EXPECT_FALSE(GetUIMan()->GetWidget("btn_left")->GetIsVisible());  // the first has no Back
    const int first_voice = Story()->GetVoiceChannel();
    EXPECT_TRUE(Playing(first_voice));
    EXPECT_EQ(Story()->GetBackground().GetTile(0, 0)->image, "cutscene/harbour.png");

    Press("btn_right", "shop");
    EXPECT_EQ(Title(), lang.titles[1]);
    EXPECT_TRUE(GetUIMan()->GetWidget("btn_left")->GetIsVisible());
    EXPECT_FALSE(Playing(first_voice));  // stopped when the scene changed
    EXPECT_TRUE(Playing(Story()->GetVoiceChannel()));
    EXPECT_EQ(Story()->GetBackground().GetTile(0, 0)->image, "cutscene/shop.png");

    Press("btn_left", "arrival");
    EXPECT_EQ(Title(), lang.titles[0]);
    Press("btn_right", "shop");
    Press("btn_right", "lights");
    EXPECT_EQ(Title(), lang.titles[2]);
    EXPECT_EQ(Story()->GetBackground().GetTile(0, 0)->image, "cutscene/market.png");

    // Next past the last scene ("END") finishes the story: it fades back where it came from.
    ui::UIWidget* next = GetUIMan()->GetWidget("btn_right");
    run_.ClickAt(next->GetPosition() + next->GetSize() * 0.5f);
    ASSERT_TRUE(run_.Frame());
    ASSERT_TRUE(Story()->IsFinished());
    ASSERT_TRUE(run_.FramesUntil([] {
        return StoryFlow()->GetCurrentStateName() == "MainMenu" &&
               !StoryFlow()->GetTransitions().IsRunning();
    }));
    EXPECT_EQ(Story(), nullptr);  // the player went with the state
    const int exited = vt_test::LogCapture::IndexOf("Exiting game state story");
    ASSERT_GE(exited, 0);
    EXPECT_GT(vt_test::LogCapture::IndexOf("Entering game state MainMenu"), exited);
    EXPECT_FALSE(GetUIMan()->GetPanel("story")->GetIsVisible());

    for (const char* error :
         {"unable to load cutscene objects", "cutscene object file empty", "Unable to load image",
          "Unable to load Background", "No ui Widget", "error loading sample"})
        EXPECT_FALSE(env_.LogHas(error)) << error;
    EXPECT_EQ(run_.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StoryRun,
    ::testing::Values(Language{"en_GB.UTF-8",
                               {"A Letter at Dawn", "Dusty Shelves", "The First Light"},
                               "The morning boat brings a letter"},
                      Language{"de_DE.UTF-8",
                               {"Ein Brief im Morgengrauen", "Staubige Regale", "Das erste Licht"},
                               "Das Morgenboot bringt einen Brief"}),
    [](const ::testing::TestParamInfo<Language>& info) {
        return std::string(info.param.locale).substr(0, 2);
    });

}  // namespace
