// The game's tables and level files given wrong values (the wrong type, NaN, infinities,
// numbers out of range, references to nothing, unlock levels no play reaches, lock cycles):
// each is told in one line naming file, row and field, once per kind with a count, and the
// reader takes the default. Files with more rows than they may hold are refused.
#include <gtest/gtest.h>

#include "core/data_limits.h"

#include <climits>
#include <functional>
#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_game_rms.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

class TableChecks : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        vt_test::WriteFile(path, text);
        return path;
    }
    // Lines at warning level or above that name `path`.
    static int LinesNaming(const std::string& path) { return LogCapture::Count(path + ": "); }

    vt_test::TempFolder dir_{"oxr_table_checks"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

// Reads the file and says whether the reader took the default (or dropped what it must).
using Check = std::function<bool(const std::string& path)>;

struct Case {
    const char* file;
    const char* text;
    const char* line;  // after "<path>: "
    Check check;
};

const oxr::OXRMinigameRecord* FirstLevel(const oxr::OXRMapMinigameData& data) {
    return data.GetRecord(0);
}

Check MinigameField(int oxr::OXRMinigameRecord::*field, int want) {
    return [field, want](const std::string& path) {
        oxr::OXRMapMinigameData data(path);
        return FirstLevel(data) && FirstLevel(data)->*field == want;
    };
}

TEST_F(TableChecks, EachWrongValueOfEachReaderIsToldOnceNamingFileRowAndFieldAndTakesTheDefault) {
    const Case cases[] = {
        // The map: wrong type, past int, negative, a name that is no string, references.
        {"map_type.lua", "Map = { { Name = 'A', UnlockReq = 'six' } }",
         "row 1: UnlockReq is not a number; the default is used",
         [](const std::string& p) { return oxr::OXRMapData(p).GetRecord(0)->UnlockReq == 0; }},
        {"map_huge.lua", "Map = { { Name = 'A', UnlockReq = 1e12 } }",
         "row 1: UnlockReq is out of the integer range; the default is used",
         [](const std::string& p) { return oxr::OXRMapData(p).GetRecord(0)->UnlockReq == 0; }},
        {"map_negative.lua", "Map = { { Name = 'A' }, { Name = 'B', UnlockReq = -4 } }",
         "row 2: UnlockReq is out of its range 0..1000000; the default is used",
         [](const std::string& p) { return oxr::OXRMapData(p).GetRecord(1)->UnlockReq == 0; }},
        {"map_name.lua", "Map = { { Name = 7 }, { Name = 'B' } }",
         "row 1: Name is not a string; the default is used",
         [](const std::string& p) { return oxr::OXRMapData(p).Count() == 1; }},
        {"map_nowhere.lua", "Map = { { Name = 'A' }, { Name = 'B', UnlockedBy = 'Nowhere' } }",
         "row 2: UnlockedBy names no location; the default is used",
         [](const std::string& p) { return oxr::OXRMapData(p).GetRecord(1)->UnlockedBy.empty(); }},
        {"map_cycle.lua",
         "Map = { { Name = 'A' }, { Name = 'B', UnlockedBy = 'C' }, { Name = 'C', UnlockedBy = "
         "'B' } }",
         "row 2: UnlockedBy closes a lock cycle; the default is used",
         [](const std::string& p) {
             oxr::OXRMapData map(p);
             // The cycle is broken at its first row; the other keeps its lock.
             return map.GetRecord(1)->UnlockedBy.empty() && map.GetRecord(2)->UnlockedBy == "B";
         }},
        // The levels: star times below zero or not finite, counts, slots, unlock levels.
        {"levels_gold.lua", "Minigames = { { Location = 'H', Slot = 0, Data = 'd', Gold = -30 } }",
         "row 1: Gold is out of its range 0..86400; the default is used",
         MinigameField(&oxr::OXRMinigameRecord::Gold, 60)},
        {"levels_silver.lua", "Minigames = { { Location = 'H', Data = 'd', Silver = 0/0 } }",
         "row 1: Silver is not a finite number; the default is used",
         MinigameField(&oxr::OXRMinigameRecord::Silver, 120)},
        {"levels_var1.lua", "Minigames = { { Location = 'H', Data = 'd', Var1 = -1/0 } }",
         "row 1: Var1 is not a finite number; the default is used",
         MinigameField(&oxr::OXRMinigameRecord::Var1, 0)},
        {"levels_penalty.lua",
         "Minigames = { { Location = 'H', Data = 'd', HintTimePenalty = 'x' } }",
         "row 1: HintTimePenalty is not a number; the default is used",
         MinigameField(&oxr::OXRMinigameRecord::HintTimePenalty, 10)},
        {"levels_slot.lua", "Minigames = { { Location = 'H', Data = 'd', Slot = 12 } }",
         "row 1: Slot is out of its range 0..6; the default is used",
         MinigameField(&oxr::OXRMinigameRecord::Slot, 0)},
        {"levels_unlock.lua",
         "Minigames = { { Location = 'H', Data = 'a' }, { Location = 'H', Slot = 1, Data = 'b', "
         "UnlockLevel = 5 } }",
         "row 2: UnlockLevel is reached by no play (no level unlocks at 1)",
         [](const std::string& p) { return oxr::OXRMapMinigameData(p).ReachableLevel() == 1; }},
        {"levels_twice.lua",
         "Minigames = { { Location = 'H', Data = 'a' }, { Location = 'h', Data = 'b', "
         "UnlockLevel = 1 } }",
         "row 2: Slot repeats a location's slot; the first level of the slot counts",
         [](const std::string& p) { return oxr::OXRMapMinigameData(p).Find("H", 0)->Data == "a"; }},
        // Constants, the shop and the trophies.
        {"constants.lua", "Constants = { { Name = 'Reward', Data = 1/0 } }",
         "row 1: Data is not a finite number; the default is used",
         [](const std::string& p) {
             return oxr::OXRConstants(p).GetValue("Reward", 5.0f) == 0.0f;
         }},
        {"shop_price.lua", "Shop = { { Name = 'rm000_clock_1', Type = 'clock', Price = -100 } }",
         "row 1: Price is out of its range 0..1000000; the default is used",
         [](const std::string& p) { return oxr::OXRShopData(p).GetAt(0)->Price == 0; }},
        {"shop_type.lua", "Shop = { { Name = 'rm000_rocket_1', Type = 'rocket' } }",
         "row 1: Type names no shop category; the item is not sold",
         [](const std::string& p) { return oxr::OXRShopData(p).GetAt(0)->Type == -1; }},
        {"shop_upgrade.lua",
         "Shop = { { Name = 'rm000_clock_1', Type = 'clock', Upgrade = 'rm000_clock_9' }, "
         "{ Name = 'rm000_clock_2', Type = 'clock', Upgrade = 'rm000_clock_1' } }",
         "row 1: Upgrade names no item of the table",
         [](const std::string& p) {
             oxr::OXRShopData shop(p);
             return shop.Find("rm000_clock_1")->Upgrade == "rm000_clock_9" &&
                    shop.Find("rm000_clock_2")->Upgrade == "rm000_clock_1";
         }},
        {"trophies_icon.lua", "Trophies = { { Name = 'T', Icon = 'no_such_icon' } }",
         "row 1: Icon names no picture; the trophy has no icon",
         [](const std::string& p) { return oxr::OXRTrophyData(p).Count() == 1; }},
        // Clues, story pages, counterfeit rounds and the two picture modes' levels.
        {"clues.lua", "ItemClues = { { Name = 'jug', Clue_1 = 5, Clue_2 = 'b' } }",
         "row 1: Clue_1 is not a string; the default is used",
         [](const std::string& p) {
             const oxr::OXR_MINIGAME_PC_DATA* jug = oxr::OXRMinigamePCData(p).Find("jug");
             return jug && jug->Clue_1.empty() && jug->Clue_2 == "b";
         }},
        {"story.lua", "STORY_DATA = { { Name = 'a' }, { Name = { 'b' } } }",
         "row 2: Name is not a string; the default is used",
         [](const std::string& p) { return oxr::OXRIngameCutsceneData(p).Count() == 1; }},
        // A page that leads back to itself would be paged for ever: the chain is cut at its
        // first page in the file, the rest of the chain kept.
        {"story_self.lua", "STORY_DATA = { { Name = 'a', NextText = 'A' } }",
         "row 1: NextText closes a story cycle; the story ends at this page",
         [](const std::string& p) {
             return oxr::OXRIngameCutsceneData(p).Find("a")->NextText.empty();
         }},
        {"story_cycle.lua",
         "STORY_DATA = { { Name = 'x', NextText = 'c' }, { Name = 'a', NextText = 'b' }, "
         "{ Name = 'b', NextText = 'c' }, { Name = 'c', NextText = 'a' } }",
         "row 2: NextText closes a story cycle; the story ends at this page",
         [](const std::string& p) {
             oxr::OXRIngameCutsceneData data(p);
             return data.Find("a")->NextText.empty() && data.Find("b")->NextText == "c" &&
                    data.Find("c")->NextText == "a" && data.Find("x")->NextText == "c";
         }},
        {"story_nowhere.lua",
         "STORY_DATA = { { Name = 'a', NextText = 'b' }, { Name = 'b', NextText = 'gone' } }",
         "row 2: NextText names no page; the story ends here",
         [](const std::string& p) { return oxr::OXRIngameCutsceneData(p).Count() == 2; }},
        {"cf_round.lua", "Counterfeit_data = { { Name = 'cf_a_1', Round = 0/0 } }",
         "row 1: Round is not a finite number; the default is used",
         [](const std::string& p) { return oxr::OXRMinigameCFData(p).Find("cf_a_1")->Round == 1; }},
        {"cf_range.lua", "Counterfeit_data = { { Name = 'cf_a_1', Round = -3 } }",
         "row 1: Round is out of its range 1..2048; the default is used",
         [](const std::string& p) { return oxr::OXRMinigameCFData(p).Find("cf_a_1")->Round == 1; }},
        {"df_x.lua", "Layers = { { Name = 'd1', X = 'left', Y = 5 } }",
         "row 1: X is not a number; the default is used",
         [](const std::string& p) {
             oxr::OXRMinigameDFData data;
             return data.LoadFile(p, false) && data.GetLayer(0)->X == 0 && data.GetLayer(0)->Y == 5;
         }},
        {"js_layer.lua", "Layers = { { Name = 'piece_1', LayerID = 1e300 } }",
         "row 1: LayerID is out of the integer range; the default is used",
         [](const std::string& p) {
             oxr::OXRMinigameJSData data;
             return data.Load(p) && data.GetAt(0)->LayerID == 0;
         }},
        // A piece no larger than the screen: 1e9 pixels is told, not taken.
        {"js_width.lua", "Layers = { { Name = 'piece_1', Width = 1e9, Height = 224 } }",
         "row 1: Width is out of its range 0..1024; the default is used",
         [](const std::string& p) {
             oxr::OXRMinigameJSData data;
             return data.Load(p) && data.GetAt(0)->Width == 0 && data.GetAt(0)->Height == 224;
         }},
        {"js_height.lua",
         "Layers = { { Name = 'piece_1', Width = 1024 }, { Name = 'piece_2', Height = -1e9 } }",
         "row 2: Height is out of its range 0..768; the default is used",
         [](const std::string& p) {
             oxr::OXRMinigameJSData data;
             return data.Load(p) && data.GetAt(0)->Width == 1024 && data.GetAt(1)->Height == 0;
         }},
        {"js_row.lua", "Layers = { 'piece', { Name = 'piece_1' } }",
         "row 1: is not a table; skipped",
         [](const std::string& p) {
             oxr::OXRMinigameJSData data;
             return data.Load(p) && data.Count() == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Write(c.file, c.text);
        LogCapture::Clear();
        EXPECT_TRUE(c.check(path)) << LogCapture::All();
        EXPECT_EQ(LogCapture::Count(path + ": " + c.line), 1) << LogCapture::All();
        // Read again (a level visited twice): nothing more is said.
        LogCapture::Clear();
        c.check(path);
        EXPECT_EQ(LogCapture::Count(c.line), 0) << LogCapture::All();
    }
}

// The values a correct file gives are taken as they stand, and nothing is said.
TEST_F(TableChecks, AGoodFileIsReadSilently) {
    const std::string map = Write("map.lua",
                                  "Map = { { Name = 'A' }, { Name = 'B', UnlockedBy = 'A', "
                                  "UnlockReq = 1 } }");
    const std::string levels = Write("levels.lua",
                                     "Minigames = { { Location = 'A', Slot = 0, Data = 'a', "
                                     "Gold = 0, Silver = 86400, TimeLimit = 30 }, { Location = "
                                     "'B', Slot = 6, Data = 'b', UnlockLevel = 1 } }");
    LogCapture::Clear();
    oxr::OXRMapData map_data(map);
    oxr::OXRMapMinigameData level_data(levels);
    EXPECT_EQ(map_data.GetRecord(1)->UnlockedBy, "A");
    EXPECT_EQ(level_data.GetRecord(0)->Gold, 0);
    EXPECT_EQ(level_data.GetRecord(0)->Silver, 86400);
    EXPECT_EQ(level_data.GetRecord(1)->Slot, 6);
    EXPECT_EQ(level_data.ReachableLevel(), 2);
    EXPECT_EQ(LinesNaming(map) + LinesNaming(levels), 0) << LogCapture::All();
}

// Star times below zero once made every play of the level earn one star: now they read as
// the default times, which a quick play beats.
TEST_F(TableChecks, NegativeStarTimesTakeTheDefaultTimes) {
    oxr::OXRMapMinigameData data(Write(
        "stars.lua", "Minigames = { { Location = 'H', Data = 'd', Gold = -1, Silver = -2 } }"));
    const oxr::OXRMinigameRecord* record = data.GetRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_GT(record->Gold, 0);
    EXPECT_GT(record->Silver, record->Gold);
}

// One fault in many rows is one line and a count, not a line per row.
TEST_F(TableChecks, AFaultInManyRowsIsToldOnceWithItsCount) {
    std::string places = "Map = {\n";
    for (int i = 0; i < 10000; ++i) places += "{ Name = 'Place" + std::to_string(i) + "' },\n";
    const std::string map = Write("places.lua", places + "}\n");
    std::string pieces = "Layers = {\n";
    for (int i = 0; i < 2000; ++i) pieces += "{ Name = 'piece', X = 'left' },\n";
    const std::string js = Write("pieces.lua", pieces + "}\n");

    LogCapture::Clear();
    oxr::OXRMapData map_data(map);
    EXPECT_EQ(map_data.Count(), 15);
    oxr::OXRMinigameJSData js_data;
    EXPECT_TRUE(js_data.Load(js));
    EXPECT_EQ(js_data.Count(), 1);

    const std::string past = "is past the 15 locations the save holds; dropped";
    EXPECT_EQ(LogCapture::Count(map + ": row 16: " + past), 1);
    EXPECT_EQ(
        LogCapture::Count(map + ": rows 16, 17, 18, 19, 20 ...: " + past + " (9985 times in all)"),
        1);
    EXPECT_EQ(LogCapture::Count(js + ": row 2: Name repeats a layer; the first counts"), 1);
    EXPECT_EQ(LogCapture::Count(js + ": rows 2, 3, 4, 5, 6 ...: Name repeats a layer; the first "
                                     "counts (1999 times"),
              1);
    EXPECT_EQ(LogCapture::Count(js + ": row 1: X is not a number"), 1);
    EXPECT_EQ(LogCapture::Count(js + ": rows 1, 2, 3, 4, 5 ...: X is not a number; the default is "
                                     "used (2000 times"),
              1);
    EXPECT_LE(LinesNaming(map) + LinesNaming(js), 6) << LogCapture::All();
}

// The game awards 42 trophies (one every third story level up to 126): the rows past them are
// dropped with one line and a count, and the first 42 of the file are kept.
TEST_F(TableChecks, TrophiesPastTheFortySecondAreToldAndDropped) {
    std::string text = "Trophies = {\n";
    for (int i = 0; i < 50; ++i) text += "{ Name = 'trophy_" + std::to_string(i) + "' },\n";
    const std::string path = Write("many_trophies.lua", text + "}\n");
    LogCapture::Clear();
    oxr::OXRTrophyData trophies(path);
    EXPECT_EQ(trophies.Count(), 42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(trophies.Find("trophy_" + std::to_string(i)) != nullptr, i < 42) << i;
    const std::string past = "is past the 42 trophies the game awards; dropped";
    EXPECT_EQ(LogCapture::Count(path + ": row 43: " + past), 1) << LogCapture::All();
    EXPECT_EQ(
        LogCapture::Count(path + ": rows 43, 44, 45, 46, 47 ...: " + past + " (8 times in all)"), 1)
        << LogCapture::All();
    EXPECT_EQ(LinesNaming(path), 2) << LogCapture::All();
}

// A long chain of pages is walked once, whatever its length, and every chain ends.
TEST_F(TableChecks, EveryStoryChainEndsHoweverLong) {
    std::string text = "STORY_DATA = {\n";
    const int pages = 2000;
    for (int i = 0; i < pages; ++i)
        text += "{ Name = 'p" + std::to_string(i) + "', NextText = 'p" +
                std::to_string((i + 1) % pages) + "' },\n";
    const std::string path = Write("long_story.lua", text + "}\n");
    LogCapture::Clear();
    oxr::OXRIngameCutsceneData data(path);
    EXPECT_EQ(data.Count(), pages);
    EXPECT_TRUE(data.Find("p0")->NextText.empty());
    for (int start : {0, 1, 1000, pages - 1}) {
        int shown = 0;
        for (const oxr::OXRStoryPage* at = data.Find("p" + std::to_string(start));
             at && shown <= pages; at = at->NextText.empty() ? nullptr : data.Find(at->NextText))
            ++shown;
        EXPECT_EQ(shown, start == 0 ? 1 : pages - start + 1) << start;
    }
    EXPECT_EQ(LogCapture::Count(path + ": row 1: NextText closes a story cycle"), 1)
        << LogCapture::All();
    EXPECT_EQ(LinesNaming(path), 1) << LogCapture::All();
}

struct LimitCase {
    const char* file;
    const char* global;
    bool level;  // a level file (bounded by limits::kLevelRows), else a table
    std::string (*row)(int i);
    // Reads the file: the number of rows kept (-1 when the reader says it refused).
    int (*read)(const std::string& path);
};

std::string NamedRow(int i) { return "{ Name = 'r" + std::to_string(i) + "' }"; }
std::string ShopRow(int i) {
    return "{ Name = 'rm000_clock_" + std::to_string(i) + "', Type = 'clock' }";
}

// A level file keeps its first 2,048 rows (a picture is loaded for each when the level starts)
// and tells the rest in one line; a table reads its 2,049 rows. No file is refused whole.
TEST_F(TableChecks, FilesPastTheirRowLimitKeepTheRowsWithinIt) {
    const LimitCase cases[] = {
        {"df.lua", "Layers", true, NamedRow,
         [](const std::string& p) {
             oxr::OXRMinigameDFData data;
             return data.LoadFile(p, false) ? data.GetCount() : -1;
         }},
        {"js.lua", "Layers", true, NamedRow,
         [](const std::string& p) {
             oxr::OXRMinigameJSData data;
             return data.Load(p) ? data.Count() : -1;
         }},
        {"cf.lua", "Counterfeit_data", true, NamedRow,
         [](const std::string& p) { return oxr::OXRMinigameCFData(p).Count(); }},
        {"clues.lua", "ItemClues", true, NamedRow,
         [](const std::string& p) {
             return oxr::OXRMinigamePCData(p).Find("r0") ? 1 : 0;  // any row kept
         }},
        {"story.lua", "STORY_DATA", false, NamedRow,
         [](const std::string& p) { return oxr::OXRIngameCutsceneData(p).Count(); }},
        {"shop.lua", "Shop", false, ShopRow,
         [](const std::string& p) { return oxr::OXRShopData(p).Count(); }},
        {"trophies.lua", "Trophies", false, NamedRow,
         [](const std::string& p) { return oxr::OXRTrophyData(p).Count(); }},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.file);
        for (int rows : {2048, 2049}) {
            std::string text = std::string(c.global) + " = {\n";
            for (int i = 0; i < rows; ++i) text += c.row(i) + ",\n";
            const std::string path = Write(std::to_string(rows) + c.file, text + "}\n");
            LogCapture::Clear();
            const int kept = c.read(path);
            const std::string left_out =
                path + ": " + c.global +
                " has 2049 rows, more than 2048: 1 left out, past row 2048";
            EXPECT_GT(kept, 0);
            EXPECT_EQ(LogCapture::Count(left_out), rows == 2049 && c.level ? 1 : 0)
                << LogCapture::All();
        }
    }
}

// The level of 100,000 differences keeps its first 2,048 and tells the rest in one line.
TEST_F(TableChecks, AHundredThousandDifferencesKeepTheirFirstRows) {
    std::string text = "Layers = {\n";
    for (int i = 0; i < 100000; ++i)
        text += "{ Name = 'd" + std::to_string(i) + "', Image = 'x.png', X = 1, Y = 2 },\n";
    const std::string path = Write("df_huge.lua", text + "}\n");
    oxr::OXRMinigameDFData data;
    EXPECT_TRUE(data.LoadFile(path, false));
    EXPECT_EQ(data.GetCount(), int(limits::kLevelRows));
    EXPECT_TRUE(LogCapture::Has(path + ": Layers has 100000 rows, more than 2048: 97952 left out"));
}

TEST_F(TableChecks, AnEmptyMapIsTold) {
    const std::string path = Write("empty_map.lua", "Map = {}\n");
    oxr::OXRMapData map(path);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(LogCapture::Count(path + ": no location; the map is empty"), 1);
}

// A hostile save's progress integers (money past what rewards may add to, stars past three, a
// current location past the map, the story level below zero) are told once per kind, naming
// the file, profile and integer, and take their defaults; what is in range stays.
TEST_F(TableChecks, ExtremeIntegersInASaveAreToldAndTakeTheirDefaults) {
    const std::string path = dir_ / "oxr_quellfar.rms";
    {
        oxr::OXRGameRMS rms(path, nullptr);
        rms.Load();
        SetRMS(&rms);
        ASSERT_TRUE(rms.AddProfile("ann", "english", "here"));
        rms.SetProfile(0);
        oxr::SetInt(oxr::save::kMoney, INT_MAX);
        oxr::SetInt(oxr::save::kStoryLevel, INT_MIN);
        oxr::SetInt(oxr::save::kCurrentLocation, 99);
        oxr::SetInt(oxr::save::Stars(0, 0), 3);
        oxr::SetInt(oxr::save::Stars(0, 1), 7);
        oxr::SetInt(oxr::save::Stars(2, 3), -5);
        ASSERT_TRUE(rms.Save());
        SetRMS(nullptr);
    }
    LogCapture::Clear();
    oxr::OXRGameRMS rms(path, nullptr);
    rms.Load();
    SetRMS(&rms);
    rms.SetProfile(0);
    EXPECT_EQ(oxr::GetInt(oxr::save::kMoney), 0);
    EXPECT_EQ(oxr::GetInt(oxr::save::kStoryLevel), 0);
    EXPECT_EQ(oxr::GetInt(oxr::save::kCurrentLocation), 0);
    EXPECT_EQ(oxr::GetStar(0, 0), 3);
    EXPECT_EQ(oxr::GetStar(0, 1), 0);
    EXPECT_EQ(oxr::GetStar(2, 3), 0);
    SetRMS(nullptr);
    EXPECT_EQ(LogCapture::Count(path + ": row 1: money is out of its range 0..1000000000; the "
                                       "default is used"),
              1)
        << LogCapture::All();
    EXPECT_EQ(LogCapture::Count(path + ": row 1: story level is out of its range 0..9999"), 1);
    EXPECT_EQ(LogCapture::Count(path + ": row 1: current location is out of its range 0..14"), 1);
    // The first line and its count (two stars of the one profile, row 1).
    EXPECT_EQ(LogCapture::Count(path + ": row 1: stars is out of its range 0..3; the default is "
                                       "used"),
              2);
    EXPECT_EQ(LogCapture::Count(path + ": row 1: stars is out of its range 0..3; the default is "
                                       "used (2 times in all)"),
              1);
}

}  // namespace
