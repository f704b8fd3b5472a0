// The counterfeit games' rounds (infos/counterfeit_data.lua, table Counterfeit_data): one record
// per round, named by the game's set and the round number ("cf_market_2", "cf004_1"), listing the
// pictures laid out on the round's spawn points in point order.
#pragma once

#include <string>
#include <vector>

#include "core/named_rows.h"
#include "core/named_set.h"
#include "core/state_holder.h"

namespace oxr {

struct OXR_MINIGAME_CF_DATA {
    static constexpr int kItemCount = 99;

    std::string Name;
    int Round = 1;  // read and kept
    // cf_item_1 .. cf_item_99; an empty entry makes no item.
    std::vector<std::string> items = std::vector<std::string>(kItemCount);

    // The entries up to the last one that is not empty.
    int UsedEntries() const;
};

class OXRMinigameCFData : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/counterfeit_data.lua";

    explicit OXRMinigameCFData(std::string path = kFile);
    // Records without a Name are dropped; of two of one name (ignoring case) the first counts.
    void Reload() override;

    int Count() const { return records_.Count(); }
    const OXR_MINIGAME_CF_DATA* Find(const std::string& name) const {
        return script::Named(records_.Find(name), name, &OXR_MINIGAME_CF_DATA::Name);
    }

private:
    std::string path_;
    num::OwningNamedSet<OXR_MINIGAME_CF_DATA> records_{true};
};

// The game's one table, read on first use and never again.
OXRMinigameCFData& GetMinigameCFData();

}  // namespace oxr
