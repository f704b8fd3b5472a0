/*
 * Flattens an item list into a sequence of names, handing them to the visitor one at a time in
 * entry order. Each entry first has to pass the group, external and round filters, then gives its
 * names by one of three routes: the room items of a group, numbered variations, or its plain Item.
 * The count returned includes the name on which the visitor stopped the walk.
 */
#include "minigames/base/hom_list_walk.h"

#include <vector>

#include "hom/data/hom_data_table.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

int ForEachListItem(const HOMMinigame* minigame, const HOM_ITEMLIST_DATA* list,
                    const HOMListVisitor& visit, void* user, unsigned flags) {
    if (!list || !visit) return 0;
    int visited = 0;
    for (const HOMItemListEntry& entry : list->Entries) {
        if (entry.IsGroup && !(flags & kWalkGroups)) continue;
        if (entry.IsExternal && !(flags & kWalkExternal)) continue;
        if ((flags & kWalkRoundFilter) && minigame &&
            !minigame->IsRoundInRange(entry.RoundMin, entry.RoundMax))
            continue;
        if (entry.IsGroup && (flags & kWalkExpandGroups)) {
            HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
            // A group due for expansion gives nothing without a room; its raw group name is not
            // passed on instead.
            if (!room) continue;
            const bool only_visible = !(flags & kWalkHiddenToo);
            // Only bit 13 is read here; higher bits do not affect the walk.
            const bool first_group_only = ((flags >> kWalkSelectShift) & 1u) != 0;
            std::vector<HOMItem*> items;
            if (entry.GroupC > 0)
                room->PickRandomItems(entry.Item, items, entry.GroupC, only_visible,
                                      first_group_only);
            else
                room->FindItems(entry.Item, &items, only_visible, first_group_only);
            for (HOMItem* item : items) {
                ++visited;
                if (!visit(item->GetName(), entry, user)) return visited;
            }
            continue;
        }
        if (entry.VariationC > 1) {
            for (int i = 1; i <= entry.VariationC; ++i) {
                ++visited;
                if (!visit(MakeNumberedName(entry.Item, -1, i), entry, user)) return visited;
            }
            continue;
        }
        ++visited;
        if (!visit(entry.Item, entry, user)) return visited;
    }
    return visited;
}

}  // namespace hom
