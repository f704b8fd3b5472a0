// The game's named records keep only the hash of a name: acorn_gull_dice and
// acorn_magnet_fadein are one key once a-z are folded. Each reader tells the second name in one
// line naming both, keeps the first, and a look-up of the second finds nothing rather than the
// first's record; a true repeat of a name keeps its own line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/hash.h"
#include "game/data/oxr_shop_data.h"
#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/pictures/oxr_js_data.h"
#include "game/modes/pictures/oxr_minigame_df_data.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

constexpr const char* kFirst = "acorn_gull_dice";
constexpr const char* kSecond = "acorn_magnet_fadein";

// What a reader kept: whether the first name finds its own record (its text `first`) and the
// second finds nothing.
using Lookup = std::function<bool(const std::string& path)>;

template <class Record>
bool KeptTheFirstOnly(const Record* first, const Record* second) {
    return first && first->Name == kFirst && !second;
}

struct Case {
    const char* what;
    const char* global;
    const char* fields;  // of every row besides Name
    const char* repeat;  // the reader's line for a true repeat; empty: none
    Lookup lookup;
};

TEST(SharedKeys, EachReaderTellsTheSecondNameOfAKeyAndFindsOnlyTheFirst) {
    ASSERT_EQ(util::HashString(kFirst, true), util::HashString(kSecond, true));
    const Case cases[] = {
        {"story pages", "STORY_DATA", "Text = 'T'", "Name repeats a page; the first counts",
         [](const std::string& path) {
             oxr::OXRIngameCutsceneData data(path);
             return data.Count() == 2 && KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"shop items", "Shop", "Price = 5, Type = 'clock'",
         "Name repeats an item; the first counts",
         [](const std::string& path) {
             oxr::OXRShopData data(path);
             return data.Count() == 2 && KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"trophies", "Trophies", "Description = 'D'", "Name repeats a trophy; the first counts",
         [](const std::string& path) {
             oxr::OXRTrophyData data(path);
             return data.Count() == 2 && KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"trophy shelf", "Layers", "Image = 'a.png'", "",
         [](const std::string& path) {
             oxr::OXRTrophyLayoutData data(path);
             return data.Count() == 2 && KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"jigsaw pieces", "Layers", "Image = 'a.png'", "Name repeats a layer; the first counts",
         [](const std::string& path) {
             oxr::OXRMinigameJSData data;
             return data.Load(path) && data.Count() == 2 &&
                    KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"differences", "Layers", "Image = 'a.png'",
         "Name repeats a layer; the first is found by name",
         [](const std::string& path) {
             oxr::OXRMinigameDFData data;
             return data.LoadFile(path, false) &&
                    KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"clues", "ItemClues", "Clue1 = 'C'", "Name repeats a thing; its first clues count",
         [](const std::string& path) {
             oxr::OXRMinigamePCData data(path);
             return KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
        {"counterfeit rounds", "Counterfeit_data", "Round = 1",
         "Name repeats a round; the first counts",
         [](const std::string& path) {
             oxr::OXRMinigameCFData data(path);
             return KeptTheFirstOnly(data.Find(kFirst), data.Find(kSecond));
         }},
    };
    vt_test::TempFolder dir("oxr_shared_keys");
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows: the first name, another page, the second name, the first name again.
        const std::string row = std::string(", ") + c.fields + " },\n";
        // A file of its own: each line is told once a run for each file.
        const std::string path = dir / ("table" + std::to_string(++file) + ".lua");
        ASSERT_TRUE(vt_test::WriteFile(path, std::string(c.global) + " = {\n{ Name = '" + kFirst +
                                                 "'" + row + "{ Name = 'other'" + row +
                                                 "{ Name = '" + kSecond + "'" + row +
                                                 "{ Name = 'ACORN_GULL_DICE'" + row + "}\n"));
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_TRUE(c.lookup(path)) << log.All();
        EXPECT_EQ(log.Count(path + ": row 3: Name acorn_magnet_fadein shares its key with "
                                   "acorn_gull_dice (row 1); the first counts"),
                  1)
            << log.All();
        EXPECT_EQ(log.Count("shares its key"), 1);
        if (*c.repeat) {
            EXPECT_EQ(log.Count(path + ": row 4: " + c.repeat), 1) << log.All();
        }
    }
}

}  // namespace
