// Commands on the inventory: ADD_INVENTORY (named items, or the target picked up through its
// fly-in transition), REMOVE_INVENTORY and CLEAR_MOUSE.
#include "core/log.h"
#include "hom/actions/hom_action_common.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"

namespace hom {

namespace {

// Unset names are passed over silently, so a command may fill any of its three values. A name
// without an item record is logged and goes no further, so neither the event nor the add happens
// for it.
void AddNamed(HOMInventory* inventory, const std::string& name) {
    if (!IsSet(name)) return;
    const HOM_ITEM_DATA* record = GetItemTable().Find(name);
    if (!record) {
        VT_LOG(MSG_WARNING,
               "Can't add " << name << " to inventory because item data doesn't exist!!!");
        return;
    }
    // The event is sent by record because a named add has no room object behind it.
    HOMEventManager::Get().OnItemRecordEvent(record, EVENT_ON_INVENTORY);
    inventory->Add(name, true);
}

void AddInventory(Action_Instant& a) {
    const HOM_ACTION_DATA& v = a.Values();
    HOMInventory* inventory = GetInventory();
    // One set name is enough to choose the named way, and the target is then ignored. With Var1
    // unset and Var2 "key", AddNamed skips the first and adds "key", even if the command also has
    // a target.
    if (IsSet(v.Var1) || IsSet(v.Var2) || IsSet(v.Var3)) {
        if (!inventory) return;
        for (const std::string* name : {&v.Var1, &v.Var2, &v.Var3}) AddNamed(inventory, *name);
        return;
    }
    HOMItem* item = a.Item();
    if (!item) {
        VT_LOG(MSG_WARNING, "Inv adds need a valid item!");
        return;
    }
    if (!a.Room()) {
        VT_LOG(MSG_WARNING, "Inv adds need a valid room!");
        return;
    }
    const HOM_ITEM_DATA* record = item->GetRecord();
    if (!record) {
        VT_LOG(MSG_WARNING, "Inv adds need valid item data!");
        return;
    }
    // Asked before the pickup event and the transition, so a refused item stays in the room
    // untouched.
    if (!inventory || !inventory->CanAdd(item->GetName())) {
        VT_LOG(MSG_WARNING, "Inv adds can't add this item!");
        return;
    }
    HOMEventManager::Get().OnItemEvent(item, EVENT_ON_PICKUP);
    // This way does not call Add itself: the item is handed to the room's transition, with the
    // effect named in its record.
    a.Room()->StartItemTransition(item, record->FlyInFX);
    // The fly-in hides the item itself; a second fade would square its alpha and drop it twice.
    if (!item->IsBusy()) item->RunActions("HIDE_ITEM");
    // The room must not go on treating an item that is leaving as the one under the cursor.
    if (a.Room()->GetHoveredItem() == item) a.Room()->SetHoveredItem(nullptr);
}

void RemoveInventory(Action_Instant& a) {
    // Var1 wins over the target, so a command placed on one object can remove another item by
    // name.
    const std::string name = IsSet(a.Values().Var1) ? a.Values().Var1
                             : a.Item()             ? a.Item()->GetName()
                                                    : std::string();
    if (!IsSet(name)) {
        VT_LOG(MSG_WARNING, "Inv remove need either a valid item or name in Var1!");
        return;
    }
    HOMInventory* inventory = GetInventory();
    if (!inventory) return;
    // Taken away whatever its reuse count: removing is not using.
    if (inventory->Remove(name)) {
        // Sent only once Remove has succeeded; a name the inventory does not hold gives a warning
        // and no event.
        HOMEventManager::Get().OnItemRecordEvent(GetItemTable().Find(name), EVENT_ON_DROP);
        inventory->Refresh();
    } else {
        VT_LOG(MSG_WARNING, "Inv remove cannot find item " << name << "!");
    }
}

void ClearMouse(Action_Instant&) { HOMHeldItem::Get().Clear(true); }

}  // namespace

void RegisterInventoryActions(HOMActionRegistry& registry) {
    registry.Register("ADD_INVENTORY", &MakeInstant<&AddInventory>, false);
    registry.Register("REMOVE_INVENTORY", &MakeInstant<&RemoveInventory>, false);
    registry.Register("CLEAR_MOUSE", &MakeInstant<&ClearMouse>, false);
}

}  // namespace hom
