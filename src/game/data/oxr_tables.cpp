/*
 * Loads the map's locations, the minigames of their slots and the named constants, then joins the
 * first two with the save to tell which level is current and which are unlocked. Locations and
 * minigames stay in vectors in file order, and a location's position there is its number
 * elsewhere. The minigame table checks itself against the map and so builds it on first use.
 * Questions about a level go from location number to map record, from its Name to the minigame
 * record, and from there to the saved story level. Each Reload frees the old records, so pointers
 * to them must not outlive it.
 */
#include "game/data/oxr_tables.h"

#include <unordered_set>

#include "core/hash.h"
#include "core/key_table.h"
#include "core/log.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"
#include "game/data/oxr_save.h"
#include "platform/win32/win32_text.h"

namespace oxr {

namespace {

// The largest level number, price or requirement a table may give.
constexpr int kTableMaxNumber = 1'000'000;
// Seconds of a level's times: a day.
constexpr int kMaxSeconds = 86'400;
// Things, targets or rounds of a level, as a room holds layers.
constexpr int kMaxCount = 2'048;
// Taken from a default record so that the key list and the struct cannot drift apart. The other
// defaults, such as 10 for HintTimePenalty and 999 for TimeLimit, are written in both places and
// must be changed together.
const int kGold = OXRMinigameRecord().Gold;
const int kSilver = OXRMinigameRecord().Silver;
const int kBronze = OXRMinigameRecord().Bronze;

using MapKeys = script::KeyTable<OXRMapRecord>;
const MapKeys& MapTable() {
    static const MapKeys keys{
        MapKeys::String("Name", &OXRMapRecord::Name, ""),
        MapKeys::String("Description", &OXRMapRecord::Description, ""),
        MapKeys::String("Code", &OXRMapRecord::Code, ""),
        MapKeys::String("UnlockedBy", &OXRMapRecord::UnlockedBy, ""),
        MapKeys::Int("UnlockReq", &OXRMapRecord::UnlockReq, 0, 0, kTableMaxNumber),
    };
    return keys;
}

using GameKeys = script::KeyTable<OXRMinigameRecord>;
// Slot is limited to 0..6 through kSlotCount - 1. TimeLimit starts at 1, while the medal times may
// be 0.
const GameKeys& MinigameTable() {
    static const GameKeys keys{
        GameKeys::String("Location", &OXRMinigameRecord::Location, ""),
        GameKeys::Int("Slot", &OXRMinigameRecord::Slot, 0, 0, OXRMinigameRecord::kSlotCount - 1),
        GameKeys::String("Data", &OXRMinigameRecord::Data, ""),
        GameKeys::Int("UnlockLevel", &OXRMinigameRecord::UnlockLevel, 0, 0, kTableMaxNumber),
        GameKeys::String("Type", &OXRMinigameRecord::Type, ""),
        GameKeys::String("BlackList", &OXRMinigameRecord::BlackList, ""),
        GameKeys::Int("Gold", &OXRMinigameRecord::Gold, kGold, 0, kMaxSeconds),
        GameKeys::Int("Silver", &OXRMinigameRecord::Silver, kSilver, 0, kMaxSeconds),
        GameKeys::Int("Bronze", &OXRMinigameRecord::Bronze, kBronze, 0, kMaxSeconds),
        GameKeys::Int("HintTimePenalty", &OXRMinigameRecord::HintTimePenalty, 10, 0, kMaxSeconds),
        GameKeys::Int("HintObjectsToRemove", &OXRMinigameRecord::HintObjectsToRemove, 1, 0,
                      kMaxCount),
        GameKeys::Int("TimeLimit", &OXRMinigameRecord::TimeLimit, 999, 1, kMaxSeconds),
        GameKeys::Int("Var1", &OXRMinigameRecord::Var1, 0, 0, kMaxCount),
        GameKeys::String("IntroCutscene", &OXRMinigameRecord::IntroCutscene, ""),
        GameKeys::String("OutroCutscene", &OXRMinigameRecord::OutroCutscene, ""),
    };
    return keys;
}

using ConstantKeys = script::KeyTable<OXRConstant>;
const ConstantKeys& ConstantTable() {
    static const ConstantKeys keys{
        ConstantKeys::String("Name", &OXRConstant::Name, ""),
        ConstantKeys::Float("Data", &OXRConstant::Data, 0.0f),
    };
    return keys;
}

// Changes only a to z and leaves other bytes alone, so "room1" becomes "ROOM1". Keys must go
// through it both when stored and when looked up, or names differing in case would not meet.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

// --- map --------------------------------------------------------------------------------------

OXRMapData& OXRMapData::GetInstance() {
    static OXRMapData data;
    return data;
}

OXRMapData::OXRMapData(std::string path) : path_(std::move(path)) { Reload(); }

void OXRMapData::Reload() {
    records_list_.clear();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    // Grows in step with records_list_, since dropped rows make the two numberings differ: if the
    // second row has no Name, record 1 comes from the third row.
    std::vector<long long> rows;  // the file row of each record
    script::ForEachGlobalRow(
        GetState(), "Map",
        [this, &rows](const script::LuaObject& row, long long position) {
            auto record = std::make_unique<OXRMapRecord>();
            MapTable().Load(*record, row);
            if (record->Name.empty()) {
                script::DataFileScope::Report("Name", "is missing; the location is dropped");
                return;
            }
            if (Count() >= save::kLocationCount) {
                script::DataFileScope::Report("", "is past the " +
                                                      std::to_string(save::kLocationCount) +
                                                      " locations the save holds; dropped");
                return;
            }
            // The position given here becomes the location's number, so adding, removing or
            // dropping a row in the middle of the file renumbers those after it.
            records_list_.push_back(std::move(record));
            rows.push_back(position);
        },
        limits::kRecords);
    CloseState();
    // A location opened by one that does not exist, or by a chain that comes back to it, would
    // never open: it starts open instead.
    for (size_t i = 0; i < records_list_.size(); ++i) {
        // Not const, because a faulty UnlockedBy is cleared in place, and later turns of the loop
        // see the cleared value.
        OXRMapRecord& record = *records_list_[i];
        if (record.UnlockedBy.empty()) continue;
        checked.SetRow(rows[i]);
        if (IndexOf(record.UnlockedBy) < 0) {
            script::DataFileScope::Report("UnlockedBy", "names no location; the default is used");
            record.UnlockedBy.clear();
            continue;
        }
        const OXRMapRecord* at = &record;
        // Follows the chain until it ends, meets an unknown name or returns to its start. The step
        // limit stops chains that run into a cycle not containing the start. With A opened by B, B
        // by C and C by B, the walk from A circles between B and C until the limit and leaves A
        // alone; the walk from B returns to B, which is cleared, and so C and A can open after it.
        for (int steps = 0; at && !at->UnlockedBy.empty() && steps <= Count(); ++steps) {
            at = Find(at->UnlockedBy);
            if (at == &record) {
                script::DataFileScope::Report("UnlockedBy",
                                              "closes a lock cycle; the default is used");
                record.UnlockedBy.clear();
                break;
            }
        }
    }
    checked.SetRow(0);
    // Reached only when the file itself loaded; a failed load has already returned above.
    if (records_list_.empty()) VT_LOG(MSG_ERROR, path_ << ": no location; the map is empty");
}

std::string OXRMapData::GetName(int index) const {
    const OXRMapRecord* record = GetRecord(index);
    return record ? record->Name : std::string();
}

const OXRMapRecord* OXRMapData::GetRecord(int index) const {
    return index >= 0 && index < Count() ? records_list_[size_t(index)].get() : nullptr;
}

const OXRMapRecord* OXRMapData::Find(const std::string& name) const {
    return GetRecord(IndexOf(name));
}

// Repeated names are not dropped from the map, so a second location of the same name keeps its
// number but is never the one found by name.
int OXRMapData::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (win32::EqualsNoCase(records_list_[size_t(i)]->Name, name)) return i;
    return -1;
}

// --- minigames --------------------------------------------------------------------------------

OXRMapMinigameData& OXRMapMinigameData::GetInstance() {
    static OXRMapMinigameData data;
    return data;
}

OXRMapMinigameData::OXRMapMinigameData(std::string path) : path_(std::move(path)) { Reload(); }

// Rows are read first and unlock levels checked after, because the reachable level depends on the
// whole set of records.
void OXRMapMinigameData::Reload() {
    records_list_.clear();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    std::vector<long long> rows;  // the file row of each record
    const OXRMapData& map = OXRMapData::GetInstance();
    // A key looks like "ROOM1", a line break and "2", so one string stands for both location and
    // slot, whatever the case of the name.
    std::unordered_set<std::string, util::KeyedStringHasher>
        slots;  // location (upper case) and slot of each record
    script::ForEachGlobalRow(
        GetState(), "Minigames",
        [&](const script::LuaObject& row, long long position) {
            // The framework's own minigames of this file name no Data: they are not the
            // game's.
            if (script::GetField(row, "Data").IsNil()) return;
            auto record = std::make_unique<OXRMinigameRecord>();
            MinigameTable().Load(*record, row);
            // The test above skips rows with no Data at all; this one skips those whose Data reads
            // as empty text.
            if (record->Data.empty()) return;
            if (map.Count() > 0 && map.IndexOf(record->Location) < 0)
                script::DataFileScope::Report(
                    "Location", "names no location of the map; the level is never played");
            else if (!slots.insert(Upper(record->Location) + '\n' + std::to_string(record->Slot))
                          .second)
                script::DataFileScope::Report(
                    "Slot", "repeats a location's slot; the first level of the slot counts");
            // Levels reported for their location or slot are kept all the same. Find passes over a
            // repeated slot by returning the first match, but such records still count in
            // ReachableLevel and can be found by FindByData.
            records_list_.push_back(std::move(record));
            rows.push_back(position);
        },
        limits::kRecords);
    CloseState();
    // The story level moves on when the level that unlocks at it is won: above the first
    // level no record unlocks at, no play reaches.
    const int reached = ReachableLevel();
    for (size_t i = 0; i < records_list_.size(); ++i) {
        // With levels unlocking at 0, 1, 2 and 4, reached is 3, so the level at 4 is reported; it
        // stays in the table.
        if (records_list_[i]->UnlockLevel <= reached) continue;
        checked.SetRow(rows[i]);
        script::DataFileScope::Report("UnlockLevel", "is reached by no play (no level unlocks at " +
                                                         std::to_string(reached) + ")");
    }
    checked.SetRow(0);
}

// Marks the levels at which something unlocks and returns the first one unmarked. With n records
// at most n of the n + 1 flags can be set, so a gap always exists and larger unlock levels can be
// ignored. Unlock levels 0, 1, 1 and 3 give 2; an empty table gives 0.
int OXRMapMinigameData::ReachableLevel() const {
    std::vector<bool> levels(records_list_.size() + 1, false);
    for (const auto& record : records_list_)
        if (record->UnlockLevel >= 0 && size_t(record->UnlockLevel) < levels.size())
            levels[size_t(record->UnlockLevel)] = true;
    int level = 0;
    while (size_t(level) < levels.size() && levels[size_t(level)]) ++level;
    return level;
}

const OXRMinigameRecord* OXRMapMinigameData::GetRecord(int index) const {
    return index >= 0 && index < Count() ? records_list_[size_t(index)].get() : nullptr;
}

// Searches in file order, which is what makes the first level of a repeated slot count.
const OXRMinigameRecord* OXRMapMinigameData::Find(const std::string& location, int slot) const {
    for (const auto& record : records_list_)
        if (record->Slot == slot && win32::EqualsNoCase(record->Location, location))
            return record.get();
    return nullptr;
}

const OXRMinigameRecord* OXRMapMinigameData::FindByData(const std::string& data) const {
    for (const auto& record : records_list_)
        if (win32::EqualsNoCase(record->Data, data)) return record.get();
    return nullptr;
}

// --- constants --------------------------------------------------------------------------------

OXRConstants& OXRConstants::GetInstance() {
    static OXRConstants constants;
    return constants;
}

OXRConstants::OXRConstants(std::string path) : path_(std::move(path)) { Reload(); }

// The old values go first, so after a failed load GetValue answers with the caller's default for
// every name.
void OXRConstants::Reload() {
    values_.clear();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    script::ForEachGlobalRow(
        GetState(), "Constants",
        [this](const script::LuaObject& row, long long) {
            OXRConstant constant;
            ConstantTable().Load(constant, row);
            if (constant.Name.empty()) return;
            values_.emplace(Upper(constant.Name), constant.Data);  // the first of a name stays
        },
        limits::kRecords);
    CloseState();
}

// The default stands in only for a missing name: a constant whose Data is 0 returns 0.
float OXRConstants::GetValue(const std::string& name, float def) const {
    auto it = values_.find(Upper(name));
    return it == values_.end() ? def : it->second;
}

// --- the current minigame ---------------------------------------------------------------------

const OXRMinigameRecord* GetCurrentMinigameData() {
    // Nothing is cached: location and slot are asked for on each call, so the answer follows a
    // change of either.
    return LevelRecord(GetCurrentLoc(), GetCurrentSlot());
}

// The minigame table knows locations by name and the save by number, so the map translates. A
// number outside the map gives null before the minigames are searched.
const OXRMinigameRecord* LevelRecord(int location, int slot) {
    const OXRMapRecord* place = OXRMapData::GetInstance().GetRecord(location);
    return place ? OXRMapMinigameData::GetInstance().Find(place->Name, slot) : nullptr;
}

// At story level 3 a level that unlocks at 3 is open and one at 4 is not. A slot without a record
// counts as locked. The map's UnlockedBy and UnlockReq play no part in this test.
bool LevelUnlocked(int location, int slot) {
    const OXRMinigameRecord* record = LevelRecord(location, slot);
    return record && record->UnlockLevel <= GetInt(save::kStoryLevel);
}

// Stops at the first open slot. A location with no levels is therefore never unlocked, even if its
// UnlockedBy is empty.
bool LocationUnlocked(int location) {
    for (int slot = 0; slot < save::kSlotCount; ++slot)
        if (LevelUnlocked(location, slot)) return true;
    return false;
}

}  // namespace oxr
