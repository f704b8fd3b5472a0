// The story state in the real program: the opening and the final scene of infos/cutscene.lua
// paged through by the story panel's buttons, both ending in the shop; F8 reloads to the start
// page; an unknown page is refused.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/states/oxr_cutscene_state.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"

namespace {

using oxr::OXRCutSceneState;

class GameStory : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann"));
        story_ = oxr::GetCutSceneState();
        ASSERT_NE(story_, nullptr);
    }
    // The page shown, or about to be shown.
    std::string Page() const {
        const gameflow::Cutscene* c = story_->GetCutscene();
        if (!c) return "";
        if (c->GetPendingScene()) return c->GetPendingScene()->name;
        return c->GetCurrentScene() ? c->GetCurrentScene()->name : "";
    }
    void Play(const std::string& page) {
        ASSERT_TRUE(GetConsole().Do("GetCutSceneState():SetStartPage('" + page +
                                    "'); GoToState('story');") > 0);
        ASSERT_TRUE(RunUntil([] {
            return Flow()->GetCurrentStateName() == "story" &&
                   !Flow()->GetTransitions().IsRunning();
        }));
    }
    // Clicks the panel's button once the page has settled, and waits for the page to change.
    bool Press(const char* button, const std::string& now) {
        if (!RunUntil([&] { return !story_->GetCutscene()->HasEffect(); })) return false;
        ClickAt(button, 0);
        return RunUntil([&] { return Page() != now || Flow()->GetCurrentStateName() != "story"; });
    }
    static bool InShop() { return Flow()->GetCurrentStateName() == "shop"; }
    OXRCutSceneState* story_ = nullptr;
};

TEST_F(GameStory, TheOpeningPagesOnToTheShop) {
    ASSERT_NO_FATAL_FAILURE(Play("THEME_A_000"));
    EXPECT_EQ(Page(), "THEME_A_000");
    ASSERT_TRUE(RunFrames(90));
    if (const std::string kept = vt_test::KeptOutputPath("game_story.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());
    ASSERT_TRUE(Press("btn_right", "THEME_A_000"));
    EXPECT_EQ(Page(), "THEME_A_001");
    ASSERT_TRUE(Press("btn_left", "THEME_A_001"));
    EXPECT_EQ(Page(), "THEME_A_000");
    ASSERT_TRUE(Press("btn_right", "THEME_A_000"));
    ASSERT_TRUE(Press("btn_right", "THEME_A_001"));
    EXPECT_EQ(Page(), "THEME_A_002");
    // Past the last page: the shop.
    ASSERT_TRUE(Press("btn_right", "THEME_A_002"));
    EXPECT_TRUE(RunUntil(InShop));
}

TEST_F(GameStory, TheFinalSceneEndsInTheShopAndF8StartsItAgain) {
    ASSERT_NO_FATAL_FAILURE(Play("FINAL_SCENE_000"));
    EXPECT_EQ(Page(), "FINAL_SCENE_000");
    ASSERT_TRUE(Press("btn_right", "FINAL_SCENE_000"));
    EXPECT_EQ(Page(), "FINAL_SCENE_001");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F8, SDLK_F8, 0));
    EXPECT_TRUE(RunUntil([&] { return Page() == "FINAL_SCENE_000"; }, 30));
    EXPECT_EQ(story_->GetStartPage(), "FINAL_SCENE_000");

    // An unknown page is refused and the story stays where it is.
    ASSERT_TRUE(RunUntil([&] { return !story_->GetCutscene()->HasEffect(); }));
    EXPECT_FALSE(story_->SetPage("NO_SUCH_PAGE"));
    EXPECT_EQ(Page(), "FINAL_SCENE_000");

    // Skip ends the scene in the shop; the next entry starts afresh.
    ClickAt("btn_skip", 0);
    ASSERT_TRUE(RunUntil(InShop));
    ASSERT_NO_FATAL_FAILURE(Play("THEME_A_000"));
    EXPECT_EQ(Page(), "THEME_A_000");
}

}  // namespace
