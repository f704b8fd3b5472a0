// Commands that choose or run further action lists: the tests (TEST_KEYWORD, TEST_ITEM,
// TEST_INVENTORY) run Var2 when they hold and Var3 when not; RANDOM_ACTION runs one of its
// values; ROOM_ACTION runs a list on another active room. The keyword setters live here too.
#include <cstdlib>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_common.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"

namespace hom {

namespace {

// One branch may stay empty: RunListOn ignores an empty list, so a test with only Var1 and Var3
// acts just when it fails.
bool HasBranches(const HOM_ACTION_DATA& v) {
    return IsSet(v.Var1) && (IsSet(v.Var2) || IsSet(v.Var3));
}

// The chosen list starts inside the test's own Execute, before the test counts as finished. It
// runs on the item when there is one, otherwise on the room.
void RunBranch(Action_Instant& a, bool holds) {
    RunListOn(a.Item(), a.Room(), holds ? a.Values().Var2 : a.Values().Var3);
}

void TestKeyword(Action_Instant& a) {
    if (!HasBranches(a.Values())) {
        VT_LOG(MSG_WARNING, "Keyword tests need at least Var1 and (Var2 or Var3) set!");
        return;
    }
    if (!a.Item() && !a.Room()) {
        VT_LOG(MSG_WARNING, "Keyword tests need a valid item or room!");
        return;
    }
    // Without a keyword store neither branch runs; that is not treated as a failed test.
    if (HOMKeywordStore* store = GetKeywordStore())
        RunBranch(a, TestKeywords(store, a.Values().Var1));
}

void TestItem(Action_Instant& a) {
    if (!HasBranches(a.Values())) {
        VT_LOG(MSG_WARNING, "Item tests need at least Var1 and (Var2 or Var3) set!");
        return;
    }
    if (!a.Room()) {
        VT_LOG(MSG_WARNING, "Item tests need a valid room!");
        return;
    }
    // The test asks only whether the room has an object of that name. The branch then runs on this
    // action's own item or room, not on the object found.
    RunBranch(a, a.Room()->GetItems().FindByName(a.Values().Var1) != nullptr);
}

void TestInventory(Action_Instant& a) {
    if (!HasBranches(a.Values())) {
        VT_LOG(MSG_WARNING, "Inv tests need at least Var1 and (Var2 or Var3) set!");
        return;
    }
    if (!a.Item() && !a.Room()) {
        VT_LOG(MSG_WARNING, "Inv tests need a valid item or room!");
        return;
    }
    HOMInventory* inventory = GetInventory();
    if (!inventory) {
        VT_LOG(MSG_ERROR, "Inventory has dieded. Check if it was killed.");
        return;
    }
    // Holds once the full quantity is collected: with MaxQuantity 3, a quantity of 2 runs Var3 and
    // 3 runs Var2. An item missing from the inventory also counts as not held and runs Var3.
    const HOMInventoryEntry* entry = inventory->Find(a.Values().Var1);
    RunBranch(a, entry && entry->item && entry->quantity >= entry->item->MaxQuantity);
}

void SetKeyword(Action_Instant& a) {
    const HOM_ACTION_DATA& v = a.Values();
    if (!IsSet(v.Var1)) {
        VT_LOG(MSG_WARNING, "Keywords need at least Var1 set!");
        return;
    }
    // Var2 and Var3 count as on when they are not empty, so even "0" switches them on here, unlike
    // Var3 of ROOM_ACTION. The room is passed only when Var3 is set.
    if (HOMKeywordStore* store = GetKeywordStore())
        SetKeywords(store, v.Var1, IsSet(v.Var2), IsSet(v.Var3) ? a.Room() : nullptr, true);
}

void CommitKeywords(Action_Instant& a) {
    // The qualifier picks the function of hom that takes the store, not this command body of the
    // same name.
    if (HOMKeywordStore* store = GetKeywordStore())
        hom::CommitKeywords(store, IsSet(a.Values().Var1) ? a.Room() : nullptr);
}

void RandomAction(Action_Instant& a) {
    const HOM_ACTION_DATA& v = a.Values();
    if (!IsSet(v.Var1) || !IsSet(v.Var2)) {
        VT_LOG(MSG_WARNING, "Random action needs at least VAR1 and VAR2 to work!");
        return;
    }
    if (!a.Item() && !a.Room()) {
        VT_LOG(MSG_WARNING, "Randoma action needs a valid item or room to work!");
        return;
    }
    // Var3 joins the draw only when set, so the divisor is 2 or 3. A random value of 8 gives index
    // 0 (Var1) with two choices and index 2 (Var3) with three.
    std::vector<const std::string*> choices = {&v.Var1, &v.Var2};
    if (IsSet(v.Var3)) choices.push_back(&v.Var3);
    // The process's generator (seeded at start-up).
    RunListOn(a.Item(), a.Room(), *choices[size_t(std::rand()) % choices.size()]);
}

void RoomAction(Action_Instant& a) {
    const HOM_ACTION_DATA& v = a.Values();
    if (!IsSet(v.Var1) || !IsSet(v.Var2)) {
        VT_LOG(MSG_WARNING, "Room action need at Var1 and Var2 set!");
        return;
    }
    // Only active rooms are searched; a list for any other room is dropped with a warning, not
    // kept for later.
    HOMRoom* room = HOMRoomManager::Get().FindActiveRoom(v.Var1);
    if (!room) {
        VT_LOG(MSG_WARNING, "Room action could not find any active room " << v.Var1 << " !!!");
        return;
    }
    // Runs on the room found, never on this action's item. Var3 asks for queueing: empty or "0"
    // runs the list unqueued, "1" queues it.
    room->RunActions(v.Var2, ReadFlag(v.Var3));
}

}  // namespace

// A creator is a plain function pointer and cannot carry a body along, so MakeInstant is
// instantiated once per command with the body as a template argument.
void RegisterBranchActions(HOMActionRegistry& registry) {
    registry.Register("SET_KEYWORD", &MakeInstant<&SetKeyword>, false);
    registry.Register("TEST_KEYWORD", &MakeInstant<&TestKeyword>, false);
    // CommitKeywords names two functions at this point; the parameter type of MakeInstant selects
    // the one that takes an Action_Instant.
    registry.Register("COMMIT_KEYWORDS", &MakeInstant<&CommitKeywords>, false);
    registry.Register("TEST_ITEM", &MakeInstant<&TestItem>, false);
    registry.Register("TEST_INVENTORY", &MakeInstant<&TestInventory>, false);
    registry.Register("RANDOM_ACTION", &MakeInstant<&RandomAction>, false);
    registry.Register("ROOM_ACTION", &MakeInstant<&RoomAction>, false);
}

}  // namespace hom
