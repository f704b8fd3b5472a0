// The game's tables read from the bytes: the map (infos/map.lua), the game's minigame rows
// (infos/minigames.lua), the constants (infos/constants.lua), the shop's furniture
// (infos/shop.lua), the trophies (infos/trophies.lua), the counterfeit rounds
// (infos/counterfeit_data.lua), the story pages (infos/story_data.lua) and the item clues
// (infos/itemclues.lua). The first byte picks the table (VT_FUZZ_KIND=map|minigames|constants|
// shop|trophies|counterfeits|story|clues holds a run to one) and the form: with its
// high bit the rest is the file's text as it stands (the seeds are the demo's files), else rows of
// the table's keys made from the bytes (wrong types, NaN, huge and negative numbers, long strings,
// rows that are no tables, thousands of rows, repeated names). The files are written in a
// copy of the data folder and read by the game's readers, twice; whatever they hold, the
// tables keep the readers' promises (names and keys present, at most the save's locations,
// lookups find what the table lists, no state left open).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/scripthelper.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_shop_data.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_data.h"
#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "structured_shaper.h"

namespace {

using fuzz::Shaper;

const std::vector<std::string> kMapKeys = {"Name:s", "Description:s", "Code:s", "UnlockedBy:s",
                                           "UnlockReq:n"};
const std::vector<std::string> kMinigameKeys = {"Location:s",
                                                "Slot:n",
                                                "Data:s",
                                                "UnlockLevel:n",
                                                "Type:s",
                                                "BlackList:s",
                                                "Gold:n",
                                                "Silver:n",
                                                "Bronze:n",
                                                "HintTimePenalty:n",
                                                "HintObjectsToRemove:n",
                                                "TimeLimit:n",
                                                "Var1:n",
                                                "IntroCutscene:s",
                                                "OutroCutscene:s",
                                                "Name:s",
                                                "ItemC:n"};
const std::vector<std::string> kConstantKeys = {"Name:s", "Data:n"};
const std::vector<std::string> kShopKeys = {"Name:s", "Price:n", "Upgrade:s",    "Type:s",
                                            "Icon:s", "Desc:s",  "UnlockLevel:n"};
const std::vector<std::string> kTrophyKeys = {"Name:s", "Description:s", "Image:s", "Icon:s"};
const std::vector<std::string> kCounterfeitKeys = {"Name:s",       "Round:n",      "cf_item_1:s",
                                                   "cf_item_2:s",  "cf_item_3:s",  "cf_item_50:s",
                                                   "cf_item_99:s", "cf_item_100:s"};
const std::vector<std::string> kStoryKeys = {"Name:s",     "Text:s",       "NextText:s",
                                             "Portrait:s", "PortraitBG:s", "EndScript:s",
                                             "Header:s",   "Sound:s"};
const std::vector<std::string> kClueKeys = {"Name:s", "Clue_1:s", "Clue_2:s", "Clue_3:s",
                                            "Clue_4:s"};
// Names the demo's story pages and clues have, looked up after each read.
const char* const kStoryNames[] = {
    "shop_intro_001", "shop_intro_002", "df_bakery_1_Intro", "market_rm_Intro", "n0", "n1", ""};
const char* const kClueNames[] = {"item_bread", "item_jar", "ITEM_BREAD", "n0", "n1", ""};

// A file's own text cannot reach the machine: the libraries that touch files and programs are
// hidden behind locals of the chunk (on its first line, so the line numbers stay).
std::string Sandboxed(const std::string& text) {
    return "local io, os, require, package, debug, dofile, loadfile, load, loadstring = nil; " +
           text;
}

void CheckMap() {
    using oxr::OXRMapData;
    OXRMapData map;
    const int count = map.Count();
    map.Reload();
    if (map.Count() != count || count > oxr::save::kLocationCount || map.HasState())
        __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const oxr::OXRMapRecord* record = map.GetRecord(i);
        if (!record || record->Name.empty() || map.GetName(i) != record->Name) __builtin_trap();
        const int first = map.IndexOf(record->Name);
        if (first < 0 || first > i || !map.Find(record->Name)) __builtin_trap();
        if (record->UnlockReq < 0) __builtin_trap();
        // Every lock names a location, and no chain of locks comes back to where it began.
        const oxr::OXRMapRecord* at = record;
        int steps = 0;
        for (; !at->UnlockedBy.empty() && steps <= count; ++steps) {
            at = map.Find(at->UnlockedBy);
            if (!at) __builtin_trap();
        }
        if (steps > count) __builtin_trap();
    }
    if (map.GetRecord(-1) || map.GetRecord(count) || !map.GetName(count).empty()) __builtin_trap();
}

void CheckMinigames() {
    using oxr::OXRMapMinigameData;
    OXRMapMinigameData games;
    const int count = games.Count();
    games.Reload();
    if (games.Count() != count || games.HasState()) __builtin_trap();
    if (games.ReachableLevel() < 0 || games.ReachableLevel() > count) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const oxr::OXRMinigameRecord* record = games.GetRecord(i);
        if (!record || record->Data.empty()) __builtin_trap();
        // Numbers the modes count with stay in their ranges: no star time below zero.
        if (record->Slot < 0 || record->Slot >= oxr::OXRMinigameRecord::kSlotCount ||
            record->UnlockLevel < 0 || record->Gold < 0 || record->Silver < 0 ||
            record->Bronze < 0 || record->Gold > 86400 || record->Silver > 86400 ||
            record->TimeLimit < 1 || record->HintTimePenalty < 0 || record->Var1 < 0 ||
            record->Var1 > 2048 || record->HintObjectsToRemove < 0)
            __builtin_trap();
        // Lookups scan the rows: on tables of thousands, some of them.
        if (i >= 64 && i != count - 1) continue;
        if (!games.FindByData(record->Data) || !games.Find(record->Location, record->Slot))
            __builtin_trap();
    }
    if (games.GetRecord(-1) || games.GetRecord(count)) __builtin_trap();
}

void CheckConstants() {
    using oxr::OXRConstants;
    OXRConstants constants;
    const int count = constants.Count();
    constants.Reload();
    if (constants.Count() != count || constants.HasState()) __builtin_trap();
    if (constants.GetValue("\x01 no such constant", 7.0f) != 7.0f) __builtin_trap();
    for (const char* name : {"time_bonus_01", "n0", "n3", "hint_regen_duration"})
        (void)constants.GetValue(name, 0.0f);
}

void CheckShop() {
    using oxr::OXRShopData;
    OXRShopData shop;
    const int count = shop.Count();
    shop.Reload();
    if (shop.Count() != count || shop.HasState() || count > limits::kRows) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const oxr::OXR_MINIGAME_SHOP_DATA* record = shop.GetAt(i);
        if (!record || record->Name.empty() || shop.Find(record->Name) != record) __builtin_trap();
        if (record->Type < -1 || record->Type >= OXRShopData::kTypeCount) __builtin_trap();
        if (record->Type >= 0 && OXRShopData::GetTypeName(record->Type).empty()) __builtin_trap();
        if (record->Price < 0 || record->UnlockLevel < 0) __builtin_trap();
        (void)shop.Find(record->Upgrade);
    }
    if (shop.GetAt(count)) __builtin_trap();
}

void CheckTrophies() {
    using oxr::OXRTrophyData;
    OXRTrophyData trophies;
    const int count = trophies.Count();
    trophies.Reload();
    // The trophy table keeps its Lua state open (the game reads it that way).
    if (trophies.Count() != count || count > oxr::save::kMaxTrophies) __builtin_trap();
    for (int i = 0; i < count; ++i) {
        const oxr::OXR_MINIGAME_TROPHY_DATA* record = trophies.GetTrophy(i);
        if (!record || record->Name.empty() || trophies.Find(record->Name) != record)
            __builtin_trap();
    }
    if (trophies.GetTrophy(-1) || trophies.GetTrophy(count)) __builtin_trap();
}

void CheckCounterfeits() {
    using oxr::OXRMinigameCFData;
    OXRMinigameCFData rounds;
    const int count = rounds.Count();
    rounds.Reload();
    if (rounds.Count() != count || rounds.HasState() || count > limits::kLevelRows)
        __builtin_trap();
    for (const char* name : {"cf_bakery_1", "cf_bakery_2", "cf_market_1", ""}) {
        const oxr::OXR_MINIGAME_CF_DATA* record = rounds.Find(name);
        if (!record) continue;
        const int used = record->UsedEntries();
        if (record->Name.empty() || used < 0 || used > oxr::OXR_MINIGAME_CF_DATA::kItemCount ||
            int(record->items.size()) != oxr::OXR_MINIGAME_CF_DATA::kItemCount)
            __builtin_trap();
        if (used > 0 && record->items[used - 1].empty()) __builtin_trap();
        if (record->Round < 1 || record->Round > limits::kLevelRows) __builtin_trap();
    }
}

// The pages a story walks through from its first one: each found page is the one its name
// finds, its seen flag inside the save's story flags or past them (told once when read).
void CheckStory() {
    using oxr::OXRIngameCutsceneData;
    OXRIngameCutsceneData pages(OXRIngameCutsceneData::kFile);
    const int count = pages.Count();
    pages.Reload();
    if (pages.Count() != count || count < 0 || count > limits::kRows) __builtin_trap();
    for (const char* name : kStoryNames) {
        const oxr::OXRStoryPage* page = pages.Find(name);
        // Every chain ends: no page is reached twice.
        int step = 0;
        for (; page && step <= count; ++step) {
            if (page->Name.empty() || page->index < 0 || pages.Find(page->Name) != page)
                __builtin_trap();
            page = page->NextText.empty() ? nullptr : pages.Find(page->NextText);
        }
        if (step > count) __builtin_trap();
    }
}

void CheckClues() {
    using oxr::OXRMinigamePCData;
    const OXRMinigamePCData first(OXRMinigamePCData::kFile);
    const OXRMinigamePCData again(OXRMinigamePCData::kFile);
    if (first.Count() != again.Count() || first.IsEmpty() != (first.Count() == 0) ||
        first.Count() > limits::kLevelRows)
        __builtin_trap();
    for (const char* name : kClueNames) {
        const oxr::OXR_MINIGAME_PC_DATA* clue = first.Find(name);
        const oxr::OXR_MINIGAME_PC_DATA* other = again.Find(name);
        if (!clue != !other) __builtin_trap();
        if (clue && (clue->Name.empty() || clue->Name != other->Name ||
                     clue->Clue_1 != other->Clue_1 || clue->Clue_4 != other->Clue_4))
            __builtin_trap();
    }
}

}  // namespace

const char* const kKinds[] = {"map",      "minigames",    "constants", "shop",
                              "trophies", "counterfeits", "story",     "clues"};
constexpr int kKindCount = 8;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const int held = [] {
        fuzz::UseDataCopy({"infos"});
        // A smaller budget than the game's, so that endless or huge inputs cost little; its
        // wall time stays a backstop far above any run, so that both reads of a file agree.
        script::SetDataFileBudget({1'000'000, 50.0, 64LL << 20});
        return fuzz::HeldKind(kKinds, kKindCount);
    }();

    Shaper s(data, size);
    const int picked = s.Byte();
    const int kind = held >= 0 ? held : picked % kKindCount;
    const bool as_is = (picked & 0x80) != 0;
    s.SetNames({"Bakery", "Market", "Garden", "df_bakery", "market", "time_bonus_01", "cabinet",
                "rm000_clock_001", "trophy_harbour", "cf_bakery_1", "cf_bakery_2", "shop_intro_001",
                "shop_intro_002", "item_bread", "ITEM_JAR", ""});
    const char* const files[] = {oxr::OXRMapData::kFile,
                                 oxr::OXRMapMinigameData::kFile,
                                 oxr::OXRConstants::kFile,
                                 oxr::OXRShopData::kFile,
                                 oxr::OXRTrophyData::kFile,
                                 oxr::OXRMinigameCFData::kFile,
                                 oxr::OXRIngameCutsceneData::kFile,
                                 oxr::OXRMinigamePCData::kFile};
    const char* const globals[] = {"Map",      "Minigames",        "Constants",  "Shop",
                                   "Trophies", "Counterfeit_data", "STORY_DATA", "ItemClues"};
    const std::vector<std::string>* const keys[] = {&kMapKeys,   &kMinigameKeys, &kConstantKeys,
                                                    &kShopKeys,  &kTrophyKeys,   &kCounterfeitKeys,
                                                    &kStoryKeys, &kClueKeys};
    const std::string text =
        as_is ? Sandboxed(std::string(reinterpret_cast<const char*>(data) + (size ? 1 : 0),
                                      size ? size - 1 : 0))
              : s.Rows(globals[kind], *keys[kind], 20);
    if (!fuzz::Put(files[kind], text)) return 0;
    switch (kind) {
        case 0:
            CheckMap();
            break;
        case 1:
            CheckMinigames();
            break;
        case 2:
            CheckConstants();
            break;
        case 3:
            CheckShop();
            break;
        case 4:
            CheckTrophies();
            break;
        case 5:
            CheckCounterfeits();
            break;
        case 6:
            CheckStory();
            break;
        default:
            CheckClues();
            break;
    }
    return 0;
}
