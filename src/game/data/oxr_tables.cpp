#include "game/data/oxr_tables.h"

#include "core/key_table.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "game/data/oxr_save.h"
#include "platform/win32/win32_text.h"

namespace oxr {

namespace {

using MapKeys = script::KeyTable<OXRMapRecord>;
const MapKeys& MapTable() {
    static const MapKeys keys{
        MapKeys::String("Name", &OXRMapRecord::Name, ""),
        MapKeys::String("Description", &OXRMapRecord::Description, ""),
        MapKeys::String("Code", &OXRMapRecord::Code, ""),
        MapKeys::String("UnlockedBy", &OXRMapRecord::UnlockedBy, ""),
        MapKeys::Int("UnlockReq", &OXRMapRecord::UnlockReq, 0),
    };
    return keys;
}

using GameKeys = script::KeyTable<OXRMinigameRecord>;
const GameKeys& MinigameTable() {
    static const GameKeys keys{
        GameKeys::String("Location", &OXRMinigameRecord::Location, ""),
        GameKeys::Int("Slot", &OXRMinigameRecord::Slot, 0),
        GameKeys::String("Data", &OXRMinigameRecord::Data, ""),
        GameKeys::Int("UnlockLevel", &OXRMinigameRecord::UnlockLevel, 0),
        GameKeys::String("Type", &OXRMinigameRecord::Type, ""),
        GameKeys::String("BlackList", &OXRMinigameRecord::BlackList, ""),
        GameKeys::Int("Gold", &OXRMinigameRecord::Gold, 0),
        GameKeys::Int("Silver", &OXRMinigameRecord::Silver, 0),
        GameKeys::Int("Bronze", &OXRMinigameRecord::Bronze, 0),
        GameKeys::Int("HintTimePenalty", &OXRMinigameRecord::HintTimePenalty, 10),
        GameKeys::Int("HintObjectsToRemove", &OXRMinigameRecord::HintObjectsToRemove, 1),
        GameKeys::Int("TimeLimit", &OXRMinigameRecord::TimeLimit, 999),
        GameKeys::Int("Var1", &OXRMinigameRecord::Var1, 0),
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

// Calls `row` with each table among the entries 1..n of the global array `name`.
template <class F>
void ForEachRow(script::StateHolder& holder, const std::string& name, F row) {
    const script::LuaObject rows = script::GetGlobal(holder.GetState(), name);
    if (!rows.IsTable()) return;
    const long long count = (long long)rows.CountEntries();
    for (long long i = 1; i <= count; ++i) {
        const script::LuaObject entry = rows.GetIndex(i);
        if (entry.IsTable()) row(entry, int(i));
    }
}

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
    ForEachRow(*this, "Map", [this](const script::LuaObject& row, int position) {
        auto record = std::make_unique<OXRMapRecord>();
        MapTable().Load(*record, row);
        if (record->Name.empty()) {
            VT_LOG(MSG_WARNING, path_ << ": location " << position << " has no Name; dropped");
            return;
        }
        if (Count() >= save::kLocationCount) {
            VT_LOG(MSG_WARNING, path_ << ": location " << record->Name << " is past the "
                                      << save::kLocationCount
                                      << " locations the save holds; dropped");
            return;
        }
        records_list_.push_back(std::move(record));
    });
    CloseState();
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

void OXRMapMinigameData::Reload() {
    records_list_.clear();
    if (!Load(path_)) return;
    ForEachRow(*this, "Minigames", [this](const script::LuaObject& row, int) {
        auto record = std::make_unique<OXRMinigameRecord>();
        MinigameTable().Load(*record, row);
        // The framework's own minigames of this file name no Data: they are not the game's.
        if (record->Data.empty()) return;
        records_list_.push_back(std::move(record));
    });
    CloseState();
}

const OXRMinigameRecord* OXRMapMinigameData::GetRecord(int index) const {
    return index >= 0 && index < Count() ? records_list_[size_t(index)].get() : nullptr;
}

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

void OXRConstants::Reload() {
    values_.clear();
    if (!Load(path_)) return;
    ForEachRow(*this, "Constants", [this](const script::LuaObject& row, int) {
        OXRConstant constant;
        ConstantTable().Load(constant, row);
        if (constant.Name.empty()) return;
        values_.emplace(Upper(constant.Name), constant.Data);  // the first of a name stays
    });
    CloseState();
}

float OXRConstants::GetValue(const std::string& name, float def) const {
    auto it = values_.find(Upper(name));
    return it == values_.end() ? def : it->second;
}

// --- the current minigame ---------------------------------------------------------------------

const OXRMinigameRecord* GetCurrentMinigameData() {
    const OXRMapRecord* location = OXRMapData::GetInstance().GetRecord(GetCurrentLoc());
    if (!location) return nullptr;
    return OXRMapMinigameData::GetInstance().Find(location->Name, GetCurrentSlot());
}

}  // namespace oxr
