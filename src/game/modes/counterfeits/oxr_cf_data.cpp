/*
 * Reads the counterfeit rounds from a Lua table into named records, once on construction and again
 * at each Reload. A row is checked and filled completely before its name is claimed, and the Lua
 * state is closed once the rows have been copied out.
 */
#include "game/modes/counterfeits/oxr_cf_data.h"

#include <memory>

#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"

namespace oxr {

int OXR_MINIGAME_CF_DATA::UsedEntries() const {
    // Gaps count: with entries 1 and 3 filled and 2 empty the result is 3, as an empty entry still
    // takes up a spawn point.
    int n = int(items.size());
    while (n > 0 && items[size_t(n - 1)].empty()) --n;
    return n;
}

OXRMinigameCFData::OXRMinigameCFData(std::string path) : path_(std::move(path)) { Reload(); }

void OXRMinigameCFData::Reload() {
    // Cleared before loading, so a failed load leaves an empty table and not the old rounds.
    records_.DeleteAll();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        GetState(), "Counterfeit_data",
        [this, &names](const script::LuaObject& row, long long) {
            auto record = std::make_unique<OXR_MINIGAME_CF_DATA>();
            record->Name = script::GetString(row, "Name", "");
            if (record->Name.empty()) {
                script::DataFileScope::Report("Name", "is missing; the round is dropped");
                return;
            }
            record->Round = script::GetInt(row, "Round", 1);
            if (record->Round < 1 || record->Round > int(limits::kLevelRows)) {
                script::DataFileScope::Report("Round", "is out of its range 1.." +
                                                           std::to_string(limits::kLevelRows) +
                                                           "; the default is used");
                record->Round = 1;
            }
            for (int k = 0; k < OXR_MINIGAME_CF_DATA::kItemCount; ++k)
                record->items[size_t(k)] =
                    script::GetString(row, "cf_item_" + std::to_string(k + 1), "");
            if (!names.Take(record->Name, "Name", "repeats a round; the first counts")) return;
            // The key is copied because record may already be moved from when the arguments of Add
            // are evaluated.
            const std::string name = record->Name;
            records_.Add(name, std::move(record));
        },
        limits::kLevelRows);
    CloseState();
}

OXRMinigameCFData& GetMinigameCFData() {
    static OXRMinigameCFData data;
    return data;
}

}  // namespace oxr
