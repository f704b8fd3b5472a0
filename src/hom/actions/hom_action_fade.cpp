#include "hom/actions/hom_action_fade.h"

#include <cstdlib>

#include "core/log.h"
#include "hom/actions/hom_action_popups.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/room/hom_item.h"
#include "hom/state/hom_profiles.h"

namespace hom {

namespace {
constexpr float kHidden = 0.001f;

void StoreItem(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}
}  // namespace

Action_Hide::Action_Hide(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from,
                         float to, bool remove)
    : HOMAction(item, record, room), from_(from), to_(to), delete_(remove) {}

void Action_Hide::Execute() {
    const std::string var1 = record_ ? record_->Var1 : std::string();
    if (!item_) {
        finished_ = true;
        VT_LOG(MSG_ERROR, "No valid item passed to Action_Hide " << var1);
        return;
    }
    const float seconds = var1.empty() ? 1.0f : float(std::strtod(var1.c_str(), nullptr));
    if (to_ > kHidden) {
        HOMEventManager::Get().OnItemEvent(item_, EVENT_ON_SHOW);
        item_->SetVisible(true);
        StoreItem(*item_);
    } else if (HOMItemStateStore* store = GetItemStateStore()) {
        store->SetFlags(*item_, -1, 0, -1, -1, -1, -1);
    }
    alpha_ = from_;
    timer_.Set(seconds);
    if (!(seconds > 0.0f)) {
        alpha_ = to_;
        finished_ = true;
    }
}

void Action_Hide::Update(float seconds) {
    HOMAction::Update(seconds);
    if (finished_) return;
    alpha_ = from_ + timer_.GetProgress() * (to_ - from_);
}

void Action_Hide::OnFinish() {
    if (!item_) return;
    if (to_ <= kHidden) {
        HOMEventManager::Get().OnItemEvent(item_, EVENT_ON_DROP);
        item_->SetVisible(false);
        StoreItem(*item_);
    }
    if (delete_) item_->SetKilled(true);
}

HOMAction* CreateShowItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Hide(target, record, room, 0.0f, 1.0f, false);
}
HOMAction* CreateHideItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Hide(target, record, room, 1.0f, 0.0f, false);
}
HOMAction* CreateDeleteItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Hide(target, record, room, 1.0f, 0.0f, true);
}

void RegisterBuiltinActions(HOMActionRegistry& registry) {
    registry.Register("SHOW_ITEM", &CreateShowItem, false);
    registry.Register("HIDE_ITEM", &CreateHideItem, false);
    registry.Register("DELETE_ITEM", &CreateDeleteItem, false);
    RegisterPopupActions(registry);
}

}  // namespace hom
