// hom::ForEachListItem: walks the item names of an ItemList record for a minigame.
#pragma once

#include <functional>
#include <string>

#include "hom/data/hom_list_data.h"

namespace hom {

class HOMMinigame;

enum HOMListWalkFlags : unsigned {
    kWalkGroups = 1u << 0,        // visit group entries
    kWalkExternal = 1u << 1,      // visit external entries
    kWalkExpandGroups = 1u << 3,  // a group entry gives the room items of its group
    kWalkRoundFilter = 1u << 4,   // skip entries whose round range excludes the current round
    kWalkHiddenToo = 1u << 5,     // group expansion also takes hidden items
    kWalkSelectShift = 13u,       // bits from here on pass on as further selection flags
};

// Called with each visited name and the entry it came from; return false to stop the walk.
using HOMListVisitor =
    std::function<bool(const std::string& name, const HOMItemListEntry& entry, void* user)>;

// Visits the record's entries in order. A group entry is skipped without kWalkGroups, an external
// one without kWalkExternal, and with kWalkRoundFilter any entry outside the minigame's round.
// A group entry with kWalkExpandGroups gives the names of its room items (GroupC of them picked at
// random when above 0); an entry with VariationC above 1 gives its numbered names (Item_001 ..);
// any other entry gives its Item. The number of names visited.
int ForEachListItem(const HOMMinigame* minigame, const HOM_ITEMLIST_DATA* list,
                    const HOMListVisitor& visit, void* user, unsigned flags);

}  // namespace hom
