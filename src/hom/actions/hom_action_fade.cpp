/*
 * Runs timed fades that show, hide, delete, grow or shrink an item, and registers the built-in
 * commands. Execute reads the duration, prepares the item and sets the start value; Update then
 * moves the value towards its end as the timer runs. What must hold afterwards, such as hiding or
 * killing the item, waits for OnFinish, so it also happens when a fade is cut short through
 * Finish.
 */
#include "hom/actions/hom_action_fade.h"

#include <cstdlib>

#include "core/log.h"
#include "hom/actions/hom_action_common.h"
#include "hom/actions/hom_action_effects.h"
#include "hom/actions/hom_action_popups.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/items/hom_item.h"
#include "hom/state/hom_profiles.h"

namespace hom {

namespace {
// An end value above this makes the fade a showing one; at or below it, the item is hidden at the
// end.
constexpr float kHidden = 0.001f;
}  // namespace

HOMFadeAction::HOMFadeAction(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room,
                             float from, float to, bool remove, const char* class_name)
    : HOMAction(item, record, room),
      from_(from),
      to_(to),
      delete_(remove),
      class_name_(class_name) {}

void HOMFadeAction::Execute() {
    const std::string var1 = record_ ? record_->Var1 : std::string();
    if (!item_) {
        finished_ = true;
        VT_LOG(MSG_ERROR, "No valid item passed to " << class_name_ << " " << var1);
        return;
    }
    // An empty Var1 means one second and "0.5" half a second; text without a leading number reads
    // as 0, which ends the fade at once.
    const float seconds = var1.empty() ? 1.0f : float(std::strtod(var1.c_str(), nullptr));
    // A showing fade makes the item visible first, or its rise would not be seen, and stores the
    // state after that change. A hiding fade leaves the item visible until OnFinish.
    if (to_ > kHidden) {
        HOMEventManager::Get().OnItemEvent(item_, EVENT_ON_SHOW);
        item_->SetVisible(true);
        StoreItemState(*item_);
    } else if (HOMItemStateStore* store = GetItemStateStore()) {
        store->SetFlags(*item_, -1, 0, -1, -1, -1, -1);
    }
    SetValue(from_);
    timer_.Set(seconds);
    // Written as a negation so that it catches NaN, which strtod can return, as well as zero and
    // negative durations.
    if (!(seconds > 0.0f)) {
        SetValue(to_);
        finished_ = true;
    }
}

void HOMFadeAction::Update(float seconds) {
    // The timer steps first, so the value includes this frame's time. From 1 to 0 at progress
    // 0.25, the value is 0.75.
    HOMAction::Update(seconds);
    if (finished_) return;
    SetValue(from_ + timer_.GetProgress() * (to_ - from_));
}

// The drop event goes out while the item is still visible, and the state is stored only once it is
// hidden. A fade that ends shown has nothing to do here.
void HOMFadeAction::OnFinish() {
    if (!item_) return;
    if (to_ <= kHidden) {
        HOMEventManager::Get().OnItemEvent(item_, EVENT_ON_DROP);
        item_->SetVisible(false);
        StoreItemState(*item_);
    }
    // Comes last, after the event and the store have used the item.
    if (delete_) item_->SetKilled(true);
}

Action_Hide::Action_Hide(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from,
                         float to, bool remove)
    : HOMFadeAction(item, record, room, from, to, remove, "Action_Hide") {}

// Passes false for removal, so a scaled item is never killed by its action.
Action_Scale::Action_Scale(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from,
                           float to)
    : HOMFadeAction(item, record, room, from, to, false, "Action_Scale") {}

HOMAction* CreateShowItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Hide(target, record, room, 0.0f, 1.0f, false);
}
HOMAction* CreateHideItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Hide(target, record, room, 1.0f, 0.0f, false);
}
HOMAction* CreateDeleteItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Hide(target, record, room, 1.0f, 0.0f, true);
}
HOMAction* CreateGrowItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Scale(target, record, room, 0.0f, 1.0f);
}
// Ends at 0, so OnFinish hides the shrunken item just as it does after HIDE_ITEM.
HOMAction* CreateShrinkItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Scale(target, record, room, 1.0f, 0.0f);
}

void RegisterScaleActions(HOMActionRegistry& registry) {
    registry.Register("GROW_ITEM", &CreateGrowItem, false);
    registry.Register("SHRINK_ITEM", &CreateShrinkItem, false);
}

// Each call registers without replacing, so if two groups used the same command name, the earlier
// one here would win.
void RegisterBuiltinActions(HOMActionRegistry& registry) {
    registry.Register("SHOW_ITEM", &CreateShowItem, false);
    registry.Register("HIDE_ITEM", &CreateHideItem, false);
    registry.Register("DELETE_ITEM", &CreateDeleteItem, false);
    RegisterItemActions(registry);
    RegisterBranchActions(registry);
    RegisterInventoryActions(registry);
    RegisterRoomActions(registry);
    RegisterScaleActions(registry);
    RegisterPopupActions(registry);
    RegisterEffectActions(registry);
}

}  // namespace hom
