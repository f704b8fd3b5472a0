// The game's data tables read from small files: records dropped, capped and found.
#include <gtest/gtest.h>

#include <string>

#include "game/data/oxr_tables.h"
#include "hom/data/hom_room_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

// Runs the game's table readers on small Lua files and checks what they keep. A test writes its
// file into a temporary folder and builds a table from the path; the game's tables are filled by
// construction alone, while the framework's table is filled by Reload. Results are then read back
// by index, by name or by location and slot. The captured log shows which rows were dropped and
// why, so a change to a message's wording breaks these tests too.
class Tables : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"oxr_tables"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(Tables, MapKeepsFileOrderDropsUnnamedRecordsAndFindsNamesInAnyCase) {
    oxr::OXRMapData map(Write("map.lua", R"(Map = {
        { Name = "Harbour", Code = "hb", Description = "by the sea" },
        { Code = "nameless" },
        { Name = "Mill", Code = "ml", UnlockedBy = "Harbour", UnlockReq = 2 },
        "not a record",
        { Name = "harbour", Code = "second" },
    })"));
    // Five entries leave three: row 2 has no Name and row 4 is a string. "Harbour" and "harbour"
    // both count, although a search by name reaches just the first.
    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(map.GetName(0), "Harbour");
    EXPECT_EQ(map.GetName(1), "Mill");
    // With three records the last index is 2, so 3 and -1 lie just outside either end and give an
    // empty name.
    EXPECT_EQ(map.GetName(3), "");
    EXPECT_EQ(map.GetName(-1), "");
    EXPECT_EQ(map.IndexOf("MILL"), 1);
    EXPECT_EQ(map.IndexOf("Nowhere"), -1);
    ASSERT_NE(map.Find("HARBOUR"), nullptr);
    EXPECT_EQ(map.Find("HARBOUR")->Code, "hb");  // the first of two names
    EXPECT_EQ(map.GetRecord(1)->UnlockedBy, "Harbour");
    EXPECT_EQ(map.GetRecord(1)->UnlockReq, 2);
    // Messages count rows of the file from 1, dropped ones included, while indices count kept
    // records from 0: Mill is row 3 but index 1.
    EXPECT_TRUE(log_.Has("row 2: Name is missing; the location is dropped"));
}

TEST_F(Tables, MapHoldsAtMostFifteenLocations) {
    std::string text = "Map = {\n";
    // Place0 to Place16 make 17 records, two over the bound; rows 16 and 17 are Place15 and
    // Place16.
    for (int i = 0; i < 17; ++i) text += "{ Name = \"Place" + std::to_string(i) + "\" },\n";
    oxr::OXRMapData map(Write("map.lua", text + "}\n"));
    ASSERT_EQ(map.Count(), 15);
    EXPECT_EQ(map.GetName(14), "Place14");
    EXPECT_EQ(map.IndexOf("Place15"), -1);
    EXPECT_TRUE(log_.Has("row 16: is past the 15 locations the save holds; dropped"));
    // The first dropped row is told by its number, and the repeats are summed up in one count.
    EXPECT_TRUE(log_.Has("is past the 15 locations the save holds; dropped (2 times in all)"));
}

TEST_F(Tables, MinigameRecordsTakeTheirDefaultsAndTheFirstOfASlotIsPlayed) {
    const std::string path = Write("Minigames.lua", R"(Minigames = {
        { Name = "lock_chart", Type = "lock_chart" },
        { Location = "Harbour", Slot = 0, Data = "harbour_df", Type = "df", Gold = 60,
          Silver = 120, Var1 = 2, UnlockLevel = 1, OutroCutscene = "harbour_done" },
        { Location = "harbour", Slot = 0, Data = "harbour_js", Type = "js" },
        { Location = "Mill", Slot = 6, Data = "mill_nh", Type = "" },
        { Location = "Mill", Slot = 5, Type = "nh" },
    })");
    oxr::OXRMapMinigameData games(path);
    // Rows 1 and 5 have no Data and are dropped, which leaves three of five.
    ASSERT_EQ(games.Count(), 3);
    const oxr::OXRMinigameRecord* first = games.Find("HARBOUR", 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Data, "harbour_df");
    EXPECT_EQ(first->Gold, 60);
    EXPECT_EQ(first->Silver, 120);
    EXPECT_EQ(first->Var1, 2);
    EXPECT_EQ(first->UnlockLevel, 1);
    EXPECT_EQ(first->OutroCutscene, "harbour_done");
    // The record sets none of these three keys, so the values are the reader's defaults.
    EXPECT_EQ(first->HintTimePenalty, 10);
    EXPECT_EQ(first->HintObjectsToRemove, 1);
    EXPECT_EQ(first->TimeLimit, 999);
    // An empty Type keeps its record (the map hides the slot); a record without Data is gone.
    ASSERT_NE(games.Find("Mill", 6), nullptr);
    EXPECT_EQ(games.Find("Mill", 6)->Type, "");
    EXPECT_EQ(games.Find("Mill", 5), nullptr);
    EXPECT_EQ(games.Find("Harbour", 1), nullptr);
    // The second record of Harbour's slot 0 is hidden from Find but is still kept, and its Data
    // reaches it.
    EXPECT_NE(games.FindByData("HARBOUR_JS"), nullptr);

    // The framework's reader of the same file keeps only its own record: game records carry
    // no Name.
    hom::HOMMinigameTable framework(path);
    framework.Reload();
    EXPECT_EQ(framework.Count(), 1);
    EXPECT_NE(framework.Find("lock_chart"), nullptr);
}

TEST_F(Tables, ConstantsByNameInAnyCaseWithTheCallersDefault) {
    oxr::OXRConstants constants(Write("Constants.lua", R"(Constants = {
        { Name = "df_reward", Data = 25 },
        { Name = "DF_REWARD", Data = 99 },
        { Name = "piece_quick_time", Data = 2.5 },
        { Data = 7 },
        { Name = "money_bonus" },
    })"));
    // Four of the five records have a Name, but the two spellings of df_reward count as one
    // constant. The map differs here: it counts both.
    EXPECT_EQ(constants.Count(), 3);
    // The first of the two spellings wins: 25, not 99.
    EXPECT_EQ(constants.GetValue("Df_Reward", 0.0f), 25.0f);
    EXPECT_EQ(constants.GetValue("piece_quick_time", 5.0f), 2.5f);
    EXPECT_EQ(constants.GetValue("money_bonus", 4.0f), 0.0f);  // present, Data defaults to 0
    // No record has this name, so the caller's 3 comes back; a record that merely lacks Data gives
    // 0 instead.
    EXPECT_EQ(constants.GetValue("hint_screen_duration", 3.0f), 3.0f);
    EXPECT_FALSE(constants.HasState());  // the values are kept, the file's state is not
}

TEST_F(Tables, MissingOrBrokenFilesLeaveTheTablesEmpty) {
    oxr::OXRMapData map(dir_ / "absent.lua");
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.GetName(0), "");
    // The text stops inside a table, so Lua cannot parse it.
    oxr::OXRMapMinigameData games(Write("broken.lua", "Minigames = { { Data = "));
    EXPECT_EQ(games.Count(), 0);
    EXPECT_EQ(games.Find("Harbour", 0), nullptr);
    // This file is valid Lua, but its global is a number where a table is expected, so a look-up
    // gives the caller's default.
    oxr::OXRConstants constants(Write("wrong.lua", "Constants = 7"));
    EXPECT_EQ(constants.GetValue("df_reward", 1.0f), 1.0f);
}

}  // namespace
