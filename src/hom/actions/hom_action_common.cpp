#include "hom/actions/hom_action_common.h"

#include <cstdlib>

#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"

namespace hom {

int ReadInt(const std::string& value) { return std::atoi(value.c_str()); }

void RunListOn(HOMItem* item, HOMRoom* room, const std::string& list) {
    if (!IsSet(list)) return;
    if (item)
        item->RunActions(list);
    else if (room)
        room->RunActions(list, false);
}

void StoreItemState(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

Action_Instant::Action_Instant(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room,
                               Body body, int constant)
    : HOMAction(item, record, room), body_(body), constant_(constant) {}

const HOM_ACTION_DATA& Action_Instant::Values() const {
    static const HOM_ACTION_DATA kEmpty;
    return record_ ? *record_ : kEmpty;
}

void Action_Instant::Execute() {
    // Finished only after the body: a list it runs on the same object may advance that
    // object's actions at once, which would delete a finished action while it executes.
    if (body_) body_(*this);
    finished_ = true;
}

}  // namespace hom
