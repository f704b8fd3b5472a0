// The story pages read from small files: positions kept for the seen flags, unnamed and
// repeated pages dropped, end scripts that are not Lua refused, a broken file logged.
#include <gtest/gtest.h>

#include <string>

#include "game/services/oxr_ingame_cutscene.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

class StoryData : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        const std::string path = dir_ / "story_data.lua";
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"oxr_story_data"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(StoryData, PagesKeepTheirPositionAndDefaultsAndAreFoundInAnyCase) {
    oxr::OXRIngameCutsceneData data(Write(R"lua(STORY_DATA = {
        { Name = "intro_a", Text = "T1", NextText = "intro_b", Header = "H", Portrait = "p.png",
          Sound = "door_open" },
        "not a page",
        { Text = "nameless" },
        { Name = "Intro_B", Text = "T2", PortraitBG = "ui_rosebg_001", EndScript = "x = 1" },
        { Name = "INTRO_A", Text = "second of the name" },
    })lua"));
    EXPECT_EQ(data.Count(), 2);
    const oxr::OXRStoryPage* a = data.Find("Intro_A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(a->Text, "T1");  // the first of two names counts
    EXPECT_EQ(a->NextText, "intro_b");
    EXPECT_EQ(a->Header, "H");
    EXPECT_EQ(a->Portrait, "p.png");
    EXPECT_EQ(a->PortraitBG, "ui_bluebg_001");
    EXPECT_EQ(a->Sound, "door_open");
    const oxr::OXRStoryPage* b = data.Find("intro_b");
    ASSERT_NE(b, nullptr);
    // Positions count every row of the table, so a story's seen flag never moves.
    EXPECT_EQ(b->index, 3);
    EXPECT_EQ(b->PortraitBG, "ui_rosebg_001");
    EXPECT_EQ(b->EndScript, "x = 1");
    EXPECT_EQ(data.Find("nameless"), nullptr);
    EXPECT_TRUE(log_.Has("Name repeats a page; the first counts"));
}

TEST_F(StoryData, AnEndScriptThatIsNotLuaIsDroppedAndThePageKept) {
    oxr::OXRIngameCutsceneData data(Write(R"lua(STORY_DATA = {
        { Name = "bad", Text = "T", EndScript = "GoToState('shop'" },
        { Name = "good", Text = "T", EndScript = "GoToState('shop')" },
    })lua"));
    ASSERT_NE(data.Find("bad"), nullptr);
    EXPECT_EQ(data.Find("bad")->EndScript, "");
    EXPECT_EQ(data.Find("good")->EndScript, "GoToState('shop')");
    EXPECT_TRUE(log_.Has("row 1: EndScript is not Lua; dropped"));
}

TEST_F(StoryData, AMissingOrBrokenFileLeavesNoPages) {
    for (const std::string& path :
         {std::string(dir_ / "absent.lua"), Write("STORY_DATA = { { Name = 'a' }")}) {
        log_.Clear();
        oxr::OXRIngameCutsceneData data(path);
        EXPECT_EQ(data.Count(), 0);
        EXPECT_EQ(data.Find("a"), nullptr);
        EXPECT_TRUE(log_.Has("Unable to load FTD files from file " + path + "!")) << path;
    }
    // A file without the table is no error, only empty.
    oxr::OXRIngameCutsceneData empty(Write("OTHER = {}"));
    EXPECT_EQ(empty.Count(), 0);
}

}  // namespace

// Rows at 1, 2, 4, ... 2^29 (all in the table's hash part) make Lua report a length of 2^29:
// the reader walks the rows the table has, at their positions, rather than every position up
// to that length (half a billion look-ups).
TEST_F(StoryData, ASparseTableIsReadByItsRowsNotByItsReportedLength) {
    std::string text = "STORY_DATA = { [1] = { Name = 'first' }, [3] = 'not a page',\n";
    for (int k = 1; k <= 29; ++k)
        text +=
            "  [" + std::to_string(1 << k) + "] = { Name = 'page" + std::to_string(k) + "' },\n";
    oxr::OXRIngameCutsceneData data(Write(text + "}\n"));
    EXPECT_EQ(data.Count(), 30);
    ASSERT_NE(data.Find("first"), nullptr);
    EXPECT_EQ(data.Find("first")->index, 0);
    ASSERT_NE(data.Find("page3"), nullptr);
    EXPECT_EQ(data.Find("page3")->index, 7);  // position 8
    ASSERT_NE(data.Find("page29"), nullptr);
    EXPECT_EQ(data.Find("page29")->index, (1 << 29) - 1);
    // The first page past them (position 4096) is told, the other 17 counted.
    EXPECT_TRUE(log_.Has("row 4096: is past the save's integers"));
    EXPECT_TRUE(
        log_.Has("is past the save's integers; its story is not remembered as seen (18 "
                 "times in all)"));
}
