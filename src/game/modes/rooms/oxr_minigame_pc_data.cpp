#include "game/modes/rooms/oxr_minigame_pc_data.h"

#include <memory>

#include "core/key_table.h"
#include "core/log.h"
#include "core/state_holder.h"

namespace oxr {

namespace {

using ClueKeys = script::KeyTable<OXR_MINIGAME_PC_DATA>;
const ClueKeys& ClueTable() {
    static const ClueKeys keys{
        ClueKeys::String("Name", &OXR_MINIGAME_PC_DATA::Name, ""),
        ClueKeys::String("Clue_1", &OXR_MINIGAME_PC_DATA::Clue_1, ""),
        ClueKeys::String("Clue_2", &OXR_MINIGAME_PC_DATA::Clue_2, ""),
        ClueKeys::String("Clue_3", &OXR_MINIGAME_PC_DATA::Clue_3, ""),
        ClueKeys::String("Clue_4", &OXR_MINIGAME_PC_DATA::Clue_4, ""),
    };
    return keys;
}

}  // namespace

OXRMinigamePCData::OXRMinigamePCData(const std::string& path) {
    script::StateHolder file;
    if (!file.Load(path)) {
        VT_LOG(MSG_ERROR, "Unable to load PC files from file " << path << "!");
        return;
    }
    const script::LuaObject rows = script::GetGlobal(file.GetState(), "ItemClues");
    const long long count = rows.IsTable() ? (long long)rows.CountEntries() : 0;
    for (long long i = 1; i <= count; ++i) {
        const script::LuaObject row = rows.GetIndex(i);
        if (!row.IsTable()) continue;
        auto record = std::make_unique<OXR_MINIGAME_PC_DATA>();
        ClueTable().Load(*record, row);
        if (record->Name.empty()) continue;
        const std::string name = record->Name;
        clues_.Add(name, std::move(record));  // a name already read keeps its first clues
    }
    file.CloseState();
}

OXRMinigamePCData& GetMinigamePCData() {
    static OXRMinigamePCData data;
    return data;
}

}  // namespace oxr
