// The story popup in the real game: the shop's introduction paged through by clicks and told
// once per player, a story already seen or missing finishing at once, end scripts run in page
// order after the last page, and clicks ignored while the popup slides in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "support/data_allowance.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;
using oxr::OXRIngameCutscene;

gameflow::UIPopup* StoryPopup() {
    return gameflow::UIPopupManager::GetInstance()->FindPopup(OXRIngameCutscene::kPopup, false);
}
bool StoryShown() {
    gameflow::UIPopup* p = StoryPopup();
    return p && p->IsVisible() && !p->IsAnimating();
}
bool StoryGone() {
    gameflow::UIPopup* p = StoryPopup();
    return p && !p->IsVisible() && !p->IsAnimating();
}
std::string InStory(const char* widget) {
    ui::UIWidget* w = StoryPopup()->GetPanel()->GetWidgetByName(widget);
    return w ? w->GetText() : "<missing>";
}
std::string PagesLang(const std::string& key) {
    return util::WideToUtf8(lang::StrMan::GetInstance().GetString(key));
}

class StoryPages : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen()));
    }
    // Into the shop, where the story search runs once the room has settled.
    void EnterShop() {
        ASSERT_TRUE(RunLua("GoToState('shop')"));
        ASSERT_TRUE(WaitForState("shop"));
    }
    // A click in the middle of the screen (on the popup, when one is up).
    void ClickAnywhere() { ClickAt(math::Vec2(0.5f, 0.5f), 2); }
    // A page file of the test's own, read by a second holder.
    std::unique_ptr<oxr::OXRIngameCutsceneData> Pages(const std::string& text) {
        const std::string path = dir_ / "pages.lua";
        vt_test::WriteFile(path, text);
        return std::make_unique<oxr::OXRIngameCutsceneData>(path);
    }
    vt_test::TempFolder dir_{"oxr_story_pages"};
};

TEST_F(StoryPages, TheShopsIntroductionIsToldOnceAndPagedByClicks) {
    const oxr::OXRStoryPage* first =
        oxr::OXRIngameCutsceneData::GetInstance().Find("shop_intro_001");
    ASSERT_NE(first, nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunUntil(StoryShown));
    EXPECT_EQ(oxr::GetInt(save::kShopIntroStarted), 1);
    EXPECT_EQ(oxr::GetInt(save::StorySeen(first->index)), 1);
    EXPECT_FALSE(oxr::GetStateShop()->IsReady());  // the story comes before play
    EXPECT_EQ(InStory("TextHeader"), PagesLang("STORY_RIDAD"));
    EXPECT_EQ(InStory("TextContent"), PagesLang("SHOP_INTRO_001_TXT"));
    ASSERT_TRUE(RunFrames(20));
    if (const std::string kept = vt_test::KeptOutputPath("game_story_page.png"); !kept.empty())
        vt_test::WritePng(kept, Shot());

    for (const char* next : {"SHOP_INTRO_002_TXT", "SHOP_INTRO_003_TXT"}) {
        ASSERT_NO_FATAL_FAILURE(ClickAnywhere());
        EXPECT_EQ(InStory("TextContent"), PagesLang(next));
        EXPECT_TRUE(StoryShown());
    }
    ASSERT_NO_FATAL_FAILURE(ClickAnywhere());
    ASSERT_TRUE(RunUntil(StoryGone));
    EXPECT_FALSE(oxr::GetStateShop()->GetStory().IsRunning());
    ASSERT_TRUE(RunUntil([] { return oxr::GetStateShop()->IsReady(); }));

    // Told once: the next visit has no story, even with the shop's own mark cleared.
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    oxr::SetInt(save::kShopIntroStarted, 0);
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ASSERT_TRUE(RunFrames(40));
    EXPECT_FALSE(StoryPopup()->IsVisible());
    EXPECT_FALSE(oxr::GetStateShop()->GetStory().IsRunning());
}

TEST_F(StoryPages, ASeenOrMissingStoryFinishesAtOnceAndCallsBack) {
    gamekit::ShopDone();
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    const oxr::OXRStoryPage* intro =
        oxr::OXRIngameCutsceneData::GetInstance().Find("df_bakery_1_Intro");
    ASSERT_NE(intro, nullptr);
    oxr::SetInt(save::StorySeen(intro->index), 1);

    for (const char* story : {"df_bakery_1_Intro", "no_such_story"}) {
        oxr::OXRStoryRunner runner;
        int done = 0;
        ClearLog();
        runner.Play(story, [&] { ++done; });
        EXPECT_TRUE(runner.IsRunning());
        runner.Update(0.0f);
        EXPECT_FALSE(runner.IsRunning()) << story;
        EXPECT_EQ(done, 1) << story;
        ASSERT_TRUE(RunFrames(5));
        EXPECT_FALSE(StoryPopup()->IsVisible()) << story;
    }
    EXPECT_TRUE(LogHas("error loading story no_such_story"));
}

TEST_F(StoryPages, EndScriptsRunInPageOrderAfterTheLastPage) {
    gamekit::ShopDone();
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    const auto pages = Pages(R"lua(STORY_DATA = {
        { Name = "a1", Text = "one", NextText = "a2", EndScript = "SetInt(2990, GetInt(2990) * 10 + 1)" },
        { Name = "a2", Text = "two", NextText = "a3" },
        { Name = "a3", Text = "three", EndScript = "SetInt(2990, GetInt(2990) * 10 + 3)" },
    })lua");
    // The pages' scripts count in the save store, which the game's own data never writes.
    const vt_test::EveryBindingForData allow(GetConsole().GetState()->RawState());
    oxr::OXRStoryRunner runner;
    bool done = false;
    const auto finish = [&] { done = true; };
    runner.Play("a1", finish, pages.get());
    // A second Show of the same story neither marks it again nor queues a page's script twice.
    oxr::SetInt(save::StorySeen(0), 0);
    runner.GetStory()->Show();
    EXPECT_EQ(oxr::GetInt(save::StorySeen(0)), 0);
    EXPECT_FALSE(runner.GetStory()->IsFinished());
    EXPECT_EQ(runner.GetStory()->GetEndScripts().size(), 1u);
    oxr::SetInt(save::StorySeen(0), 1);
    // A click while the popup slides in is ignored.
    ASSERT_TRUE(runner.OnClick());
    EXPECT_EQ(runner.GetStory()->GetCurrentPage()->Name, "a1");
    ASSERT_TRUE(RunUntil(StoryShown));
    for (const char* page : {"a2", "a3"}) {
        ASSERT_TRUE(runner.OnClick());
        EXPECT_EQ(runner.GetStory()->GetCurrentPage()->Name, page);
    }
    ASSERT_TRUE(runner.OnClick());
    EXPECT_EQ(oxr::GetInt(2990), 0);  // nothing runs before the end
    runner.Update(0.0f);
    EXPECT_TRUE(done);
    ASSERT_TRUE(RunFrames(4));
    EXPECT_EQ(oxr::GetInt(2990), 13);
    // The first page's flag (position 0 of that file) marks the story seen; showing it again
    // does nothing.
    EXPECT_EQ(oxr::GetInt(save::StorySeen(0)), 1);
    OXRIngameCutscene again("a1", pages.get());
    again.Show();
    again.Update(0.0f);
    EXPECT_TRUE(again.IsFinished());
    EXPECT_EQ(again.GetCurrentPage(), nullptr);
}

// A story whose last page leads back to its first, and a page that names itself: each is told
// when the pages are read, and every page is shown once before the story ends.
TEST_F(StoryPages, AStoryThatComesBackOnItselfEndsAfterEachPageOnce) {
    gamekit::ShopDone();
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    ClearLog();
    const auto pages = Pages(R"lua(STORY_DATA = {
        { Name = "b1", Text = "one", NextText = "b2" },
        { Name = "b2", Text = "two", NextText = "b1" },
        { Name = "c1", Text = "again", NextText = "c1" },
    })lua");
    EXPECT_TRUE(LogHas(": row 1: NextText closes a story cycle; the story ends at this page"));
    EXPECT_TRUE(LogHas(": NextText closes a story cycle; the story ends at this page (2 times"));
    for (const char* story : {"b2", "c1"}) {
        SCOPED_TRACE(story);
        oxr::SetInt(save::StorySeen(pages->Find(story)->index), 0);
        oxr::OXRStoryRunner runner;
        bool done = false;
        runner.Play(
            story, [&] { done = true; }, pages.get());
        ASSERT_TRUE(RunUntil(StoryShown));
        std::vector<std::string> shown;
        for (int click = 0; click < 6 && !done; ++click) {
            if (const oxr::OXRStoryPage* page = runner.GetStory()->GetCurrentPage())
                shown.push_back(page->Name);
            ASSERT_TRUE(runner.OnClick());
            runner.Update(0.0f);
            ASSERT_TRUE(RunFrames(1));
        }
        EXPECT_TRUE(done);
        const std::vector<std::string> once = story == std::string("b2")
                                                  ? std::vector<std::string>{"b2", "b1"}
                                                  : std::vector<std::string>{"c1"};
        EXPECT_EQ(shown, once);
        ASSERT_TRUE(RunUntil(StoryGone));
    }
}

}  // namespace

namespace {

// A story's end scripts are the data's, kept together: spinning ones draw on one account (each
// run a part of it), and run in the scripts' share of the frame: one spinning script a frame,
// and once the account is spent the later ones are told once and not run.
TEST_F(StoryPages, SpinningEndScriptsRunOnOneAccountAndAFrameAtATime) {
    gamekit::ShopDone();
    ASSERT_NO_FATAL_FAILURE(EnterShop());
    const auto pages = Pages(R"lua(STORY_DATA = {
        { Name = "s1", Text = "one", NextText = "s2", EndScript = "while true do end" },
        { Name = "s2", Text = "two", NextText = "s3", EndScript = "while true do end" },
        { Name = "s3", Text = "three", NextText = "s4", EndScript = "while true do end" },
        { Name = "s4", Text = "four", EndScript = "GetUIMan()" },
    })lua");
    oxr::OXRStoryRunner runner;
    bool done = false;
    runner.Play(
        "s1", [&] { done = true; }, pages.get());
    ASSERT_TRUE(RunUntil(StoryShown));
    for (int click = 0; click < 4; ++click) ASSERT_TRUE(runner.OnClick());
    runner.Update(0.0f);
    ASSERT_TRUE(done);
    ClearLog();
    const std::string spent = " end script refused: script ran too long for one frame";
    int frames_with_two = 0;
    int told = 0;
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        int now = 0;
        for (const std::string& line : LogLines()) now += line.find(spent) != std::string::npos;
        if (now - told > 1) ++frames_with_two;
        told = now;
    }
    EXPECT_EQ(frames_with_two, 0);
    // Each spinning page is stopped within its frame, one a frame; the last page's runs.
    for (const char* page : {"s1", "s2", "s3"})
        EXPECT_EQ(vt_test::LinesWith(LogLines(), std::string("page ") + page + "," + spent), 1)
            << page;
    EXPECT_EQ(vt_test::LinesWith(LogLines(), "page s4"), 0);
    EXPECT_EQ(State(), "shop");
}

}  // namespace
