// The story state in the real program: the opening and the final scene of infos/cutscene.lua
// paged through by the story panel's buttons, both ending in the shop; F8 reloads to the start
// page; an unknown page is refused; the ending's last page says what is true of the player's
// shop.
#include <gtest/gtest.h>

#include <string>

#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/states/oxr_shop_state.h"
#include "support/game/story_fixture.h"
#include "support/image_compare.h"
#include "uikit/ui_widget.h"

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

// A story button that is shown takes its click, however soon: one click on Skip while the
// screen or the page still fades in ends the story; one on Next then turns the page once it
// stands.
TEST_F(GameStory, AButtonShownTakesItsClickWhileThePageFadesIn) {
    oxr::SetInt(oxr::save::kOpeningStoryShown, 1);  // the shop keeps the player
    const struct {
        const char* button;
        bool screen_fading;  // the screen's own fade, else the page's
        const char* leads_to;
    } cases[] = {{"btn_skip", true, "shop"},
                 {"btn_skip", false, "shop"},
                 {"btn_right", true, "THEME_A_001"},
                 {"btn_right", false, "THEME_A_001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.screen_fading ? " as the screen" : " as the page") +
                     " fades in");
        ASSERT_TRUE(GetConsole().Command(
                        "GetCutSceneState():SetStartPage('THEME_A_000'); GoToState('story');") > 0);
        ASSERT_TRUE(RunUntil([&] {
            if (Flow()->GetCurrentStateName() != "story") return false;
            return c.screen_fading ? !Settled() : Settled() && story_->GetCutscene()->HasEffect();
        }));
        ClickAt(c.button, 0);
        if (std::string(c.leads_to) == "shop")
            EXPECT_TRUE(RunUntil(InShop, 120)) << "the first click on Skip did nothing";
        else
            EXPECT_TRUE(RunUntil([&] { return Page() == c.leads_to; }, 120))
                << "the first click on Next did nothing";
        // Back to the shop for the next case.
        if (!InShop()) {
            ASSERT_TRUE(Press("btn_skip", Page()));
        }
        ASSERT_TRUE(WaitForState("shop"));
    }
}

// The ending thanks the player by name for the shop as it stands: a shop the player bought
// nothing for is not called full, nor one furnished in part.
TEST_F(GameStory, TheEndingsLastPageSaysWhatIsTrueOfTheShop) {
    namespace save = oxr::save;
    oxr::SetInt(save::kOpeningStoryShown, 1);  // the shop after each ending plays nothing first
    // Every piece sold, whether the player owns it.
    auto own = [](bool all, bool one_clock) {
        for (int t = 0; t < oxr::OXRShopData::kTypeCount; ++t)
            for (int n = 1; n <= save::kShopItemsPerCategory; ++n) {
                const auto* record = oxr::OXRShopData::GetInstance().Find(
                    "rm000_" + oxr::OXRShopData::GetTypeName(t) + "_00" + std::to_string(n));
                if (!record || record->Price <= 0) continue;
                const bool clock = t == oxr::OXRShopData::kClock && n == 1;
                oxr::SetInt(save::ShopItem(t, n), all || (one_clock && clock) ? 1 : 0);
            }
    };
    const struct {
        const char* what;
        bool all;
        bool one_clock;
        const char* opens;
        const char* shot;
    } cases[] = {
        {"nothing bought", false, false, "Your shop still waits for its new furniture",
         "ending_bare.png"},
        {"a clock bought", false, true, "Your shop grows piece by piece", "ending_some.png"},
        {"every category furnished", true, false, "The shop is full", "ending_full.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own(c.all, c.one_clock);
        ASSERT_NO_FATAL_FAILURE(Play("FINAL_SCENE_002"));
        ASSERT_TRUE(RunUntil([this] {
            const gameflow::Cutscene* story = story_->GetCutscene();
            return story && !story->GetPendingScene() && !story->HasEffect();
        }));
        ui::UIWidget* panel = story_->GetCutscene()->GetPanel();
        ASSERT_NE(panel, nullptr);
        const ui::UIWidget* text = panel->GetWidgetByName("story_text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText().rfind(c.opens, 0), 0u) << text->GetText();
        EXPECT_NE(text->GetText().find("Thank you, Ann!"), std::string::npos) << text->GetText();
        ASSERT_TRUE(RunFrames(60));
        KeepShot(c.shot);
        ClickAt("btn_skip", 0);
        ASSERT_TRUE(RunUntil(InShop));
    }
}

}  // namespace
