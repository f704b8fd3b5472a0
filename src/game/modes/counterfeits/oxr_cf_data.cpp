#include "game/modes/counterfeits/oxr_cf_data.h"

#include <memory>

#include "core/log.h"
#include "core/scripthelper.h"

namespace oxr {

int OXR_MINIGAME_CF_DATA::UsedEntries() const {
    int n = int(items.size());
    while (n > 0 && items[size_t(n - 1)].empty()) --n;
    return n;
}

OXRMinigameCFData::OXRMinigameCFData(std::string path) : path_(std::move(path)) { Reload(); }

void OXRMinigameCFData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    const script::LuaObject rows = script::GetGlobal(GetState(), "Counterfeit_data");
    if (rows.IsTable()) {
        const long long count = (long long)rows.CountEntries();
        for (long long i = 1; i <= count; ++i) {
            const script::LuaObject row = rows.GetIndex(i);
            if (!row.IsTable()) continue;
            auto record = std::make_unique<OXR_MINIGAME_CF_DATA>();
            record->Name = script::GetString(row, "Name", "");
            if (record->Name.empty()) {
                VT_LOG(MSG_WARNING, path_ << ": round " << i << " has no Name; dropped");
                continue;
            }
            record->Round = script::GetInt(row, "Round", 1);
            for (int k = 0; k < OXR_MINIGAME_CF_DATA::kItemCount; ++k)
                record->items[size_t(k)] =
                    script::GetString(row, "cf_item_" + std::to_string(k + 1), "");
            const std::string name = record->Name;
            if (!records_.Add(name, std::move(record)))
                VT_LOG(MSG_WARNING, path_ << ": a second round " << name << "; the first counts");
        }
    }
    CloseState();
}

OXRMinigameCFData& GetMinigameCFData() {
    static OXRMinigameCFData data;
    return data;
}

}  // namespace oxr
