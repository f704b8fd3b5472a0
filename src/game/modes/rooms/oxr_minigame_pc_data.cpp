/*
 * Fills a set of clue records, keyed by item name, from a Lua table. Each row is loaded through
 * the key table into a fresh record, checked for a name and for repeats, and only then handed to
 * the set, which owns it from there on.
 */
#include "game/modes/rooms/oxr_minigame_pc_data.h"

#include <memory>

#include "core/key_table.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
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
    script::DataFileScope checked(path);
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        file.GetState(), "ItemClues",
        [this, &names](const script::LuaObject& row, long long) {
            auto record = std::make_unique<OXR_MINIGAME_PC_DATA>();
            ClueTable().Load(*record, row);
            if (record->Name.empty()) {
                script::DataFileScope::Report("Name", "is missing; the clues are dropped");
                return;
            }
            // A name already read keeps its first clues.
            if (!names.Take(record->Name, "Name", "repeats a thing; its first clues count")) return;
            // The key is copied first, so it does not depend on the record whose ownership moves
            // away in the same call.
            const std::string name = record->Name;
            clues_.Add(name, std::move(record));
        },
        limits::kLevelRows);
    file.CloseState();
}

// Built by the first call with the default path; later calls return the same object, so a failed
// load is not tried again.
OXRMinigamePCData& GetMinigamePCData() {
    static OXRMinigamePCData data;
    return data;
}

}  // namespace oxr
