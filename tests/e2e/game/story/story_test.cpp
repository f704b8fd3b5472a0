// The story state in the real program: the opening and the final scene of infos/cutscene.lua
// paged through by the story panel's buttons, both ending in the shop; F8 reloads to the start
// page; an unknown page is refused.
#include <gtest/gtest.h>

#include <string>

#include "support/game/story_fixture.h"
#include "support/image_compare.h"

namespace {

class GameStory : public storytest::StoryFrames {
protected:
    void SetUp() override {
        StoryFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithNewPlayer());
    }
    void Play(const std::string& page) {
        ASSERT_TRUE(GetConsole().Command("GetCutSceneState():SetStartPage('" + page +
                                         "'); GoToState('story');") > 0);
        ASSERT_TRUE(RunUntil([] {
            return Flow()->GetCurrentStateName() == "story" &&
                   !Flow()->GetTransitions().IsRunning();
        }));
    }
    static bool InShop() { return Flow()->GetCurrentStateName() == "shop"; }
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
