// The game's data tables: the map's locations (infos/map.lua, table Map), the minigame of each
// location slot (infos/minigames.lua, table Minigames, the game's reading of it) and the named
// constants (infos/constants.lua, table Constants). Each is read once, on first use, and lives
// until the program ends; a missing or broken file leaves its table empty.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/hash.h"
#include "core/state_holder.h"

namespace oxr {

struct OXRMapRecord {
    std::string Name;
    std::string Description;
    std::string Code;
    std::string UnlockedBy;  // empty: the location starts open
    int UnlockReq = 0;
};

struct OXRMinigameRecord {
    static constexpr int kSlotCount = 7;
    std::string Location;  // the Name of a map record
    int Slot = 0;          // 0..6
    std::string Data;      // the level or room name; the record's key
    int UnlockLevel = 0;
    std::string Type;  // df, js, ho, nh, pc, rm, cf or rc
    std::string BlackList;
    int Gold = 60;     // seconds for three stars
    int Silver = 120;  // seconds for two stars
    int Bronze = 180;
    int HintTimePenalty = 10;
    int HintObjectsToRemove = 1;
    int TimeLimit = 999;
    int Var1 = 0;
    std::string IntroCutscene;
    std::string OutroCutscene;
};

struct OXRConstant {
    std::string Name;
    float Data = 0.0f;
};

// The locations in file order; the position is the location index of the save integers.
class OXRMapData : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/map.lua";

    static OXRMapData& GetInstance();
    explicit OXRMapData(std::string path = kFile);

    // Reads the file again. Records without a Name are dropped; past the save's 15 locations
    // records are dropped with a warning (their stars would fall on the current location). An
    // UnlockedBy that names no location or closes a cycle is told and cleared; an empty map
    // is told.
    void Reload() override;

    int Count() const { return int(records_list_.size()); }
    // The Name at that position; empty out of range.
    std::string GetName(int index) const;
    const OXRMapRecord* GetRecord(int index) const;
    // The first record of that name, ignoring case; null when none.
    const OXRMapRecord* Find(const std::string& name) const;
    int IndexOf(const std::string& name) const;

private:
    std::string path_;
    std::vector<std::unique_ptr<OXRMapRecord>> records_list_;
};

// The minigame records in file order.
class OXRMapMinigameData : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/minigames.lua";

    static OXRMapMinigameData& GetInstance();
    explicit OXRMapMinigameData(std::string path = kFile);

    // Reads the file again. Records without Data are dropped (the framework's own minigame
    // records of the same file, which carry a Name and no Data, among them). A Location the
    // map lacks, a slot given twice and an UnlockLevel no play reaches are told.
    void Reload() override;
    // The highest story level play reaches: the first level no record unlocks at.
    int ReachableLevel() const;

    int Count() const { return int(records_list_.size()); }
    const OXRMinigameRecord* GetRecord(int index) const;
    // The first record of that location (ignoring case) and slot; null when none.
    const OXRMinigameRecord* Find(const std::string& location, int slot) const;
    // The first record of that Data, ignoring case; null when none.
    const OXRMinigameRecord* FindByData(const std::string& data) const;

private:
    std::string path_;
    std::vector<std::unique_ptr<OXRMinigameRecord>> records_list_;
};

// The named numbers that tune rewards and timings.
class OXRConstants : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/constants.lua";

    static OXRConstants& GetInstance();
    explicit OXRConstants(std::string path = kFile);

    // Reads the file again. Records without a Name are dropped; of two of one name (ignoring
    // case) the first counts.
    void Reload() override;

    // The Data of that name, ignoring case; `def` when there is none.
    float GetValue(const std::string& name, float def) const;
    int Count() const { return int(values_.size()); }

private:
    std::string path_;
    std::unordered_map<std::string, float, util::KeyedStringHasher> values_;  // by upper-case name
};

// The minigame the player is about to play or plays: the record of the location at integer 302
// and the slot at integer 303; null when either names nothing.
const OXRMinigameRecord* GetCurrentMinigameData();
// The minigame record of a location's slot; null when either names nothing.
const OXRMinigameRecord* LevelRecord(int location, int slot);
// A level the map lets the player start: it has a record that unlocks within the story level
// reached (integer 432).
bool LevelUnlocked(int location, int slot);
// A location the map shows open: one of its levels is unlocked.
bool LocationUnlocked(int location);

}  // namespace oxr
