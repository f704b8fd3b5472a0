// A story of 200,000 pages put into the archive the real program mounts: the story state loads
// it, starts on its first page, pages on and back by the panel's buttons, jumps deep into it by
// name, and its frames keep coming.
#include <gtest/gtest.h>

#include <string>

#include "support/archive_files.h"
#include "support/game/story_fixture.h"

namespace {

constexpr int kPages = 200000;

// The opening's first page, then pages P2 .. P200000, each linked to the next and back; the
// last one ends the story.
std::string StoryFile() {
    return "local n = " + std::to_string(kPages) +
           "\n"
           "cutscene = {}\n"
           "for i = 1, n do\n"
           "  local name = i == 1 and 'THEME_A_000' or 'P' .. i\n"
           "  cutscene[i] = { Name = name, Title = 'THEME_A_000_TITLE', Text = 'THEME_A_000_TXT',\n"
           "    BGScene = 'story/theme_a_000.jpg', PanDuration = 2,\n"
           "    Next = i == n and 'END' or 'P' .. (i + 1),\n"
           "    Prev = i == 1 and '' or i == 2 and 'THEME_A_000' or 'p' .. (i - 1) }\n"
           "end\n";
}

class LongStory : public storytest::StoryFrames {
protected:
    void SetUp() override {
        StoryFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, {{"infos/cutscene.lua", StoryFile()}}));
        ASSERT_NO_FATAL_FAILURE(StartWithNewPlayer());
    }
};

TEST_F(LongStory, TheGamePagesThroughAStoryOfTwoHundredThousandPages) {
    ASSERT_TRUE(GetConsole().Command("GetCutSceneState():SetStartPage('THEME_A_000'); "
                                     "GoToState('story');") > 0);
    ASSERT_TRUE(WaitForState("story"));
    ASSERT_EQ(story_->GetCutscene()->GetScenes().size(), size_t(kPages));
    EXPECT_EQ(Page(), "THEME_A_000");
    ASSERT_TRUE(RunFrames(30));
    KeepShot("game_long_story.png");

    ASSERT_TRUE(Press("btn_right", "THEME_A_000"));
    EXPECT_EQ(Page(), "P2");
    ASSERT_TRUE(Press("btn_right", "P2"));
    EXPECT_EQ(Page(), "P3");
    ASSERT_TRUE(Press("btn_left", "P3"));
    EXPECT_EQ(Page(), "P2");

    // Deep into the story by name (in another case), on by its link, then past its last page.
    ASSERT_TRUE(RunUntil([&] { return !story_->GetCutscene()->HasEffect(); }));
    ASSERT_TRUE(story_->SetPage("p150000"));
    ASSERT_TRUE(RunUntil([&] { return Page() == "P150000"; }));
    ASSERT_TRUE(Press("btn_right", "P150000"));
    EXPECT_EQ(Page(), "P150001");
    ASSERT_TRUE(RunUntil([&] { return !story_->GetCutscene()->HasEffect(); }));
    ASSERT_TRUE(story_->SetPage("P200000"));
    ASSERT_TRUE(RunUntil([&] { return Page() == "P200000"; }));
    ASSERT_TRUE(RunUntil([&] { return !story_->GetCutscene()->HasEffect(); }));
    ClickAt("btn_right", 0);
    EXPECT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "shop"; }));
    ASSERT_TRUE(RunFrames(10));
    for (const std::string& line : env_.LogLines())
        EXPECT_EQ(line.find("infos/cutscene.lua: row"), std::string::npos) << line;
}

}  // namespace
