// The framework's tables keep a row's record under the hash of its key: acorn_gull_dice and
// acorn_magnet_fadein are one key once a-z are folded. Each table tells the second name in one
// line naming both, keeps the first, drops the second's rows, and a look-up of the second finds
// nothing rather than the first's record; a repeat of the first name in other letters is no
// pair.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/hash.h"
#include "hom/data/hom_extra_data.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/data/hom_sound_data.h"
#include "minigames/cards/tripeaks_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

constexpr const char* kFirst = "acorn_gull_dice";
constexpr const char* kSecond = "acorn_magnet_fadein";

// Whether `table` finds the first name's own record (its `name` field) and nothing for the
// second.
template <class Table, class Record>
bool KeptTheFirstOnly(const Table& table, std::string Record::*name) {
    const Record* first = table.Find(kFirst);
    return first && first->*name == kFirst && !table.Find(kSecond);
}

// The look-up of a case: a Table read from the file, KeptTheFirstOnly.
template <class Table, class Record>
std::function<bool(const std::string&)> FirstOnly(std::string Record::*name) {
    return [name](const std::string& path) { return KeptTheFirstOnly(Table(path), name); };
}

// The same for a list table, whose first name's record holds its own two rows (`rows`), none
// of the second's.
template <class Table, class Record, class Rows>
std::function<bool(const std::string&)> FirstListOnly(std::string Record::*name,
                                                      Rows Record::*rows) {
    return [name, rows](const std::string& path) {
        const Table table(path);
        return KeptTheFirstOnly(table, name) && (table.Find(kFirst)->*rows).size() == 2;
    };
}

using Lookup = std::function<bool(const std::string& path)>;

// The pair as a combination's key, ItemA .. "_" .. ItemB: acorn + gull_dice, acorn +
// magnet_fadein; neither is found in either order.
bool CombinationKeptTheFirstOnly(const std::string& path) {
    const hom::HOMCombinationTable table(path);
    const hom::HOM_COMBINATION_DATA* first = table.FindPair("acorn", "gull_dice");
    return first && first->ItemB == "gull_dice" && !table.FindPair("acorn", "magnet_fadein") &&
           !table.FindPair("magnet_fadein", "acorn");
}

// Sounds are kept under the name and its owner's kind: the same suffix keeps the pair one key.
bool SoundKeptTheFirstOnly(const std::string& path) {
    const hom::HOMSoundTable table(path);
    const hom::HOM_SOUND_DATA* first = table.FindByOwner(kFirst, 0);
    return first && first->Name == kFirst && !table.FindByOwner(kSecond, 0);
}

struct Case {
    const char* global;
    Lookup lookup;
    const char* field = "Name";  // the key's field, as the line names it
    const char* suffix = "";     // what the table adds to the name for its key
};

// A row of every table whose key is `name` (what a table does not read it passes over).
std::string Row(const Case& c, const std::string& name) {
    const std::string key = std::string(c.field) == "ItemA_ItemB"
                                ? "ItemA = 'acorn', ItemB = '" + name.substr(6) + "'"
                                : std::string(c.field) + " = '" + name + "'";
    return "{ " + key +
           ", Description = 'D', Type = 'swap', Item = 'shell', Item1 = 'flour', Title = 'T',"
           " Action = 'GO_ROOM', File = 'f.lua', SFX_1 = 's.wav', OnPickup = 'p.wav' },\n";
}

TEST(HomSharedKeys, EachTableTellsTheSecondNameOfAKeyAndFindsOnlyTheFirst) {
    ASSERT_EQ(util::HashString(kFirst, true), util::HashString(kSecond, true));
    using namespace hom;
    const Case cases[] = {
        {"Items", FirstOnly<HOMItemTable>(&HOM_ITEM_DATA::Name)},
        {"Groups", FirstOnly<HOMGroupTable>(&HOM_GROUP_DATA::Name)},
        {"Combinations", CombinationKeptTheFirstOnly, "ItemA_ItemB"},
        {"ItemList",
         FirstListOnly<HOMItemListTable>(&HOM_ITEMLIST_DATA::Name, &HOM_ITEMLIST_DATA::Entries)},
        {"Effects", FirstOnly<HOMEffectTable>(&HOM_EFFECT_DATA::Name)},
        {"Recipe",
         FirstListOnly<HOMRecipeTable>(&HOM_RECIPE_LIST::Name, &HOM_RECIPE_LIST::Recipes)},
        {"Journal", FirstListOnly<HOMJournalTable>(&HOM_JOURNAL_DATA::ID, &HOM_JOURNAL_DATA::Pages),
         "ID"},
        {"Actions",
         FirstListOnly<HOMActionTable>(&HOM_ACTION_GROUP::Name, &HOM_ACTION_GROUP::Actions)},
        {"Room", FirstOnly<HOMRoomTable>(&HOM_ROOM_DATA::Name)},
        {"Hints", FirstOnly<HOMHintTable>(&HOM_HINT_DATA::Name)},
        {"Sounds", SoundKeptTheFirstOnly, "Name", "_item"},
        {"AmbientSFX", FirstOnly<HOMAmbientSFXTable>(&HOM_AMBIENTSFX_DATA::Name)},
        {"Minigames", FirstOnly<HOMMinigameTable>(&HOM_MINIGAME_DATA::Name)},
        {"Keywords", FirstOnly<HOMKeywords>(&HOM_KEYWORD_DATA::Name)},
        {"Critter", FirstOnly<HOMCritterTable>(&HOM_CRITTER_DATA::Name)},
        {"Anim", FirstOnly<TripeaksAnimData>(&TRIPEAKS_ANIM_DATA::Name)},  // the card game's
    };
    vt_test::TempFolder dir("hom_shared_keys");
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        // Rows: the first name, another, the second name, the first name in capitals.
        const std::string path = dir / ("table" + std::to_string(++file) + ".lua");
        ASSERT_TRUE(vt_test::WriteFile(path, std::string(c.global) + " = {\n" + Row(c, kFirst) +
                                                 Row(c, "acorn_other") + Row(c, kSecond) +
                                                 Row(c, "ACORN_GULL_DICE") + "}\n"));
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_TRUE(c.lookup(path)) << log.All();
        EXPECT_EQ(
            log.Count(path + ": row 3: " + c.field + " " + kSecond + c.suffix +
                      " shares its key with " + kFirst + c.suffix + " (row 1); the first counts"),
            1)
            << log.All();
        EXPECT_EQ(log.Count("shares its key"), 1) << log.All();
    }
}

}  // namespace
