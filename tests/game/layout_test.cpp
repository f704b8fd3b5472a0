// Spawn layouts written and read back, the files a content maker or a broken disk gives, and
// the find-the-differences level reader over small level files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

// Keeps the layout files of a test in one temporary folder and captures the log, where failed
// loads and saves and skipped points are reported.
class SpawnLayouts : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir_ / name; }
    std::string Write(const std::string& name, const std::string& text) {
        vt_test::WriteFile(Path(name), text);
        return Path(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    vt_test::TempFolder dir_{"oxr_layouts"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(SpawnLayouts, SavedPointsReadBackInOrderWithSixDecimals) {
    oxr::OXRLayout layout;
    // A new layout carries this name until Load replaces it with the path, as the check on back
    // shows.
    EXPECT_EQ(layout.GetFileName(), "blah");
    layout.AddPoint(0.25f, 0.5f, 15.0f);
    layout.AddPoint(0.125f, 0.75f, -30.5f);
    layout.AddPoint(1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(layout.Save(Path("spawn.lua")));
    const std::string text = Read(Path("spawn.lua"));
    EXPECT_NE(text.find("OXRLayout"), std::string::npos);
    EXPECT_NE(text.find("Layout"), std::string::npos);
    // The comma closes the number, so a value with more than six decimals would not match.
    EXPECT_NE(text.find("x = 0.250000,"), std::string::npos) << text;
    EXPECT_NE(text.find("Rot = -30.500000,"), std::string::npos) << text;

    oxr::OXRLayout back;
    ASSERT_TRUE(back.Load(Path("spawn.lua")));
    EXPECT_EQ(back.GetFileName(), Path("spawn.lua"));
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_FLOAT_EQ(back.GetPoint(0)->x, 0.25f);
    EXPECT_FLOAT_EQ(back.GetPoint(0)->Rot, 15.0f);
    EXPECT_FLOAT_EQ(back.GetPoint(1)->y, 0.75f);
    EXPECT_FLOAT_EQ(back.GetPoint(1)->Rot, -30.5f);
    EXPECT_FLOAT_EQ(back.GetPoint(2)->x, 1.0f);
    EXPECT_EQ(back.GetPoint(0)->sprite, nullptr);
    EXPECT_EQ(back.GetPoint(3), nullptr);
    EXPECT_EQ(back.GetPoint(-1), nullptr);
}

TEST_F(SpawnLayouts, AnEmptyLayoutSavesAnEmptyTableAndLoadsNoPoints) {
    oxr::OXRLayout empty;
    ASSERT_TRUE(empty.Save(Path("empty.lua")));
    oxr::OXRLayout back;
    // A point put in beforehand shows that Load replaces the points instead of adding to them.
    back.AddPoint(0.5f, 0.5f, 0.0f);
    ASSERT_TRUE(back.Load(Path("empty.lua")));
    EXPECT_EQ(back.GetCount(), 0);
}

TEST_F(SpawnLayouts, NonTablesAreSkippedAndMissingFieldsReadZero) {
    oxr::OXRLayout layout;
    ASSERT_TRUE(layout.Load(Write("mixed.lua", R"(OXRLayout = { Layout = {
        { x = 0.1, y = 0.2, Rot = 3 },
        7,
        "text",
        { y = 0.9 },
    } })")));
    // The number and the string take no place in the layout, so the fourth entry becomes point 1.
    ASSERT_EQ(layout.GetCount(), 2);
    EXPECT_FLOAT_EQ(layout.GetPoint(0)->Rot, 3.0f);
    EXPECT_FLOAT_EQ(layout.GetPoint(1)->x, 0.0f);
    EXPECT_FLOAT_EQ(layout.GetPoint(1)->y, 0.9f);
    EXPECT_FLOAT_EQ(layout.GetPoint(1)->Rot, 0.0f);
}

// NaN or infinite points would put an item where no click reaches it: skipped, each with a line.
TEST_F(SpawnLayouts, PointsThatAreNoFiniteNumbersAreSkippedWithALine) {
    oxr::OXRLayout layout;
    // In Lua 0/0 and 1/0 raise no error but give NaN and infinity, so the file runs and Load
    // itself has to sort these points out.
    const std::string path = Write("nan.lua", R"(OXRLayout = { Layout = {
        { x = 0.1, y = 0.2, Rot = 3 },
        { x = 0/0, y = 0.5 },
        { x = 0.5, y = 1/0 },
        { x = 0.5, y = 0.5, Rot = -1/0 },
        { x = 0.7, y = 0.8 },
    } })");
    ASSERT_TRUE(layout.Load(path));
    ASSERT_EQ(layout.GetCount(), 2);
    EXPECT_FLOAT_EQ(layout.GetPoint(1)->x, 0.7f);
    // The message counts entries in the file from 1, while GetPoint counts kept points from 0:
    // entry 5 is GetPoint(1).
    for (int point : {2, 3, 4})
        EXPECT_TRUE(log_.Has(path + ": point " + std::to_string(point) +
                             " of the layout is not a finite number; skipped"))
            << point;
    // What is kept writes back and reads back the same.
    ASSERT_TRUE(layout.Save(Path("kept.lua")));
    oxr::OXRLayout back;
    ASSERT_TRUE(back.Load(Path("kept.lua")));
    EXPECT_EQ(back.GetCount(), 2);
    // The comma expression saves first and then reads the result, so the texts of two successive
    // saves are compared.
    EXPECT_EQ(Read(Path("kept.lua")), (back.Save(Path("again.lua")), Read(Path("again.lua"))));
}

TEST_F(SpawnLayouts, ABrokenOrMissingFileKeepsThePointsAndSaysSo) {
    oxr::OXRLayout layout;
    layout.AddPoint(0.3f, 0.4f, 5.0f);
    for (const std::string& path :
         {Write("broken.lua", "OXRLayout = { Layout = { "), Path("missing.lua")}) {
        log_.Clear();
        EXPECT_FALSE(layout.Load(path)) << path;
        EXPECT_TRUE(log_.Has("Unable to load Background " + path + "!")) << path;
        // A failed Load must leave the old points as they were; the count is asserted first
        // because GetPoint(0) would be null on an empty layout.
        ASSERT_EQ(layout.GetCount(), 1);
        EXPECT_FLOAT_EQ(layout.GetPoint(0)->x, 0.3f);
    }
}

TEST_F(SpawnLayouts, AFailedWriteIsReportedAndTheOldFileStays) {
    oxr::OXRLayout layout;
    layout.AddPoint(0.5f, 0.5f, 0.0f);
    ASSERT_TRUE(layout.Save(Path("kept.lua")));
    const std::string before = Read(Path("kept.lua"));
    // A folder that is not there, and a file in a folder nobody may write.
    EXPECT_FALSE(layout.Save(Path("no/such/folder/spawn.lua")));
    EXPECT_TRUE(log_.Has("Unable to save layout " + Path("no/such/folder/spawn.lua") + "!"));
    // Without write permission on the folder no file can be created or renamed in it, though
    // kept.lua itself could still be opened for writing. The failure expected below therefore
    // needs a Save that does not simply write over the old file.
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0500), 0);
    // The extra point makes the new text differ from the old, so an overwrite would show.
    layout.AddPoint(0.1f, 0.1f, 0.0f);
    // The result is held until the permissions are back, so a failed check cannot leave the folder
    // locked.
    const bool written = layout.Save(Path("kept.lua"));
    ::chmod(dir_.Path().c_str(), 0700);
    // (root writes anyway)
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
    }
    if (!written) {
        EXPECT_EQ(Read(Path("kept.lua")), before);
    }
}

TEST(ClockDigits, HoursMinutesAndSecondsClampedToOneHourDigit) {
    const struct {
        int seconds;
        const char* digits;
    } cases[] = {{0, "00000"},     {59, "00059"},    {61, "00101"}, {3723, "10203"},
                 {35999, "95959"}, {36000, "95959"}, {-5, "00000"}, {1000000, "95959"}};
    // One digit for hours, two for minutes, two for seconds: 3723 is 1 * 3600 + 2 * 60 + 3, so
    // 10203. From 36000 on the hour would need a second digit and the clock stays at 95959;
    // negative times show zero.
    for (const auto& c : cases)
        EXPECT_EQ(oxr::OXRMinigameState::ClockDigits(c.seconds), c.digits) << c.seconds;
}

TEST_F(SpawnLayouts, DifferencesLevelsKeepFileOrderAndTheFirstOfTwoNames) {
    oxr::OXRMinigameDFData level;
    ASSERT_TRUE(level.LoadFile(Write("df.lua", R"(Layers = {
        { Name = "diff_1", Image = "a.png", X = 600, Y = 100, Width = 20, Height = 30 },
        "skipped",
        { Name = "DIFF_1", Image = "b.png", X = 700 },
        { Name = "picture", Image = "base.jpg" },
    })"),
                               false));
    // Only the string is dropped: a repeated name keeps its own layer.
    ASSERT_EQ(level.GetCount(), 3);
    EXPECT_EQ(level.GetLayer(0)->X, 600);
    EXPECT_EQ(level.GetLayer(0)->Height, 30);
    EXPECT_EQ(level.GetLayer(1)->Y, 0);
    EXPECT_EQ(level.GetLayer(2)->Image, "base.jpg");
    EXPECT_EQ(level.GetLayer(3), nullptr);
    // Both diff_1 and DIFF_1 match in any case, so comparing pointers shows that the first is
    // found.
    EXPECT_EQ(level.Find("Diff_1"), level.GetLayer(0));
    EXPECT_EQ(level.GetLayer(0)->sprite, nullptr);

    log_.Clear();
    EXPECT_FALSE(level.LoadFile(Path("none.lua"), false));
    // Unlike OXRLayout, a level that fails to load loses the layers it had.
    EXPECT_EQ(level.GetCount(), 0);
    EXPECT_TRUE(log_.Has("Unable to load FTD files from file " + Path("none.lua") + "!"));
}

}  // namespace
