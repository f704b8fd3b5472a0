/*
 * Plays short timed animations on room items and keeps them until they end.
 * HOMTransitionList::Start has the factory make a transition, sets its value, calls OnStart and
 * stores it; the list's Update then steps the timers, and one that runs out leads to Finish,
 * OnFinish and removal. The value must be set before OnStart, because the waypoint move reads its
 * target from it. The inventory and found kinds draw a sprite of their own, while the waypoint
 * kind moves the item itself.
 */
#include "hom/transitions/hom_transition.h"

#include <cmath>

#include "core/hash.h"
#include "core/log.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"

namespace hom {

namespace {
// The pulse's half wave: sin(p * 3.14), as the animations were tuned with.
float Wave(float p) { return std::sin(p * 3.14f); }

HOMItemTransition* MakeInventory(HOMItem* item, HOMRoom* room) {
    return new HOMItemTransitionInventory(item, room);
}
HOMItemTransition* MakeFound(HOMItem* item, HOMRoom* room) {
    return new HOMItemTransitionFound(item, room);
}
HOMItemTransition* MakeWaypoint(HOMItem* item, HOMRoom* room) {
    return new HOMItemTransitionWaypoint(item, room);
}
}  // namespace

HOMItemTransition::HOMItemTransition(HOMItem* item, HOMRoom* room, float seconds)
    : item_(item), room_(room), timer_(seconds) {}

void HOMItemTransition::Update(float seconds) {
    if (finished_) return;
    timer_.Step(seconds);
    if (timer_.IsDone()) Finish();
}

void HOMItemTransition::Finish() {
    if (finished_) return;
    // The flag is set before OnFinish, so a second Finish reached from inside OnFinish returns at
    // once instead of repeating the finish step.
    finished_ = true;
    OnFinish();
}

// ---- inventory fly

HOMItemTransitionInventory::HOMItemTransitionInventory(HOMItem* item, HOMRoom* room)
    : HOMItemTransition(item, room, 1.0f) {}

// The item is added to the inventory here, when the flight starts; OnFinish marks it as arrived.
// Without an item the name stays empty, and OnFinish then does nothing.
void HOMItemTransitionInventory::OnStart() {
    if (!item_) return;
    start_ = item_->GetPosition() + item_->GetSize() * 0.5f;
    const HOM_ITEM_DATA* record = item_->GetRecord();
    if (record) name_ = record->AddInventory.empty() ? record->Name : record->AddInventory;
    HOMInventory* inventory = GetInventory();
    // If the name cannot be added or has no slot position, target_ keeps its default of (0.5,
    // 0.96).
    if (inventory && !name_.empty() && inventory->Add(name_, false)) {
        math::Vec2 slot;
        if (inventory->GetSlotPosition(slot, inventory->Find(name_), true)) target_ = slot;
    }
    if (HOMItemStateStore* store = GetItemStateStore())
        store->SetFlags(*item_, -1, 0, -1, -1, -1, -1);
    if (!name_.empty())
        sprite_.Load("ICON_" + name_ + "_lg", math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f),
                     false);
    item_->RunActions("HIDE_ITEM");
}

// The two counters run one after the other. The frame that ends the pause also gives its full time
// to the flight.
void HOMItemTransitionInventory::Update(float seconds) {
    if (!finished_) {
        pause_.Step(seconds);
        if (pause_.IsDone()) {
            timer_.Step(seconds);
            if (timer_.IsDone()) Finish();
        }
    }
    if (sprite_.HasImage()) sprite_.UpdateAnimation(seconds);
}

math::Vec2 HOMItemTransitionInventory::GetCurrentPosition(float* wave) const {
    if (!pause_.IsDone()) {
        if (wave) *wave = Wave(pause_.GetProgress());
        return start_;
    }
    const float p = timer_.GetProgress();
    if (wave) *wave = Wave(p);
    // Straight-line interpolation: from (0.2, 0.3) to (0.5, 0.96), a progress of 0.5 gives (0.35,
    // 0.63), and the wave is then about 1.
    return start_ + (target_ - start_) * p;
}

void HOMItemTransitionInventory::Render(const math::Vec2& offset, float size_bias) {
    if (!sprite_.HasImage()) return;
    float wave = 0.0f;
    const math::Vec2 at = GetCurrentPosition(&wave);
    math::Vec2 size;
    sprite_.GetImageSize(size, 1.0f);
    // With a bias of 1 the icon swells to 1.6 times its image size at the middle of the wave and
    // shrinks back.
    sprite_.SetSize(size * (wave * 0.6f + size_bias));
    sprite_.SetPosition(at - offset);
    sprite_.RenderRotated();
}

void HOMItemTransitionInventory::OnFinish() {
    HOMInventory* inventory = GetInventory();
    if (!inventory || name_.empty()) return;
    HOMEventManager::Get().OnItemRecordEvent(GetItemTable().Find(name_), EVENT_ON_INVENTORY);
    inventory->SetArrived(name_, true);
}

// ---- found pulse

HOMItemTransitionFound::HOMItemTransitionFound(HOMItem* item, HOMRoom* room)
    : HOMItemTransition(item, room, 0.7f) {}

void HOMItemTransitionFound::OnStart() {
    if (!item_) return;
    centre_ = item_->GetPosition() + item_->GetSize() * 0.5f;
    // With no room or no image name nothing is loaded or drawn, but the timer still runs its 0.7
    // s.
    if (room_ && !item_->GetImage().empty()) {
        const std::string folder = room_->GetFolder();
        sprite_.Load(folder.empty() ? item_->GetImage() : folder + "/" + item_->GetImage(),
                     math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
        math::Vec2 image;
        sprite_.GetImageSize(image, 1.0f);
        // The image size is a divisor below, so it must be above zero. An item 0.2 wide on an
        // image 0.25 wide uses the texture up to u = 0.8.
        if (sprite_.HasImage() && image.x > 0.0f && image.y > 0.0f) {
            sprite_.SetSize(item_->GetSize());
            sprite_.SetUV(math::Vec2(0.0f, 0.0f),
                          math::Vec2(item_->GetSize().x / image.x, item_->GetSize().y / image.y));
        }
    }
    item_->RunActions("HIDE_ITEM");
}

void HOMItemTransitionFound::Update(float seconds) {
    HOMItemTransition::Update(seconds);
    if (sprite_.HasImage()) sprite_.UpdateAnimation(seconds);
}

void HOMItemTransitionFound::Render(const math::Vec2& offset, float size_bias) {
    if (!sprite_.HasImage()) return;
    math::Vec2 size;
    sprite_.GetImageSize(size, 1.0f);
    sprite_.SetSize(size * (Wave(timer_.GetProgress()) * 0.6f + size_bias));
    sprite_.SetPosition(centre_ - offset);
    sprite_.RenderRotated();
}

// ---- waypoint move

HOMItemTransitionWaypoint::HOMItemTransitionWaypoint(HOMItem* item, HOMRoom* room)
    : HOMItemTransition(item, room, 0.7f) {}

void HOMItemTransitionWaypoint::OnStart() {
    // value_ carries no type, so whoever starts this kind must pass a HOMWaypoint. Its data is
    // copied here, so the waypoint has to live only until Start returns.
    const auto* waypoint = static_cast<const HOMWaypoint*>(value_);
    if (!waypoint || !item_) {
        VT_LOG(MSG_WARNING, "HOMItemTransitionWaypoint needs a valid waypoint!!!");
        // Only the flag is set, without Finish, because OnFinish would move the item to a target
        // that was never filled in. The list still stores the transition and drops it at its next
        // clean-up.
        finished_ = true;
        return;
    }
    start_ = item_->GetPosition();
    target_ = waypoint->GetItemPosition(item_->GetSize());
    start_layer_ = item_->GetLayerID();
    target_layer_ = waypoint->Layer;
    start_rotation_ = item_->GetRotation();
    target_rotation_ = waypoint->Rot;
}

void HOMItemTransitionWaypoint::SetLayer(int layer) {
    // The room is sorted only when the layer really changes. item_ must not be null, which Update
    // and OnFinish make sure of first.
    if (layer == item_->GetLayerID()) return;
    item_->SetLayerID(layer);
    if (room_) room_->SortItems();
}

void HOMItemTransitionWaypoint::Update(float seconds) {
    if (finished_) return;
    timer_.Step(seconds);
    // The last step skips the interpolation, since OnFinish puts the item on the target position
    // and layer, also when FinishFor cuts the move short.
    if (timer_.IsDone()) {
        Finish();
        return;
    }
    const float p = timer_.GetProgress();
    item_->SetPosition(start_ + (target_ - start_) * p);
    item_->SetRotation(start_rotation_ + p * (target_rotation_ - start_rotation_));
    StoreItemState(*item_);
    // The cast drops the fraction: from layer 2 to 5, a progress of 0.5 gives 2 + int(1.5) = 3.
    // The target layer itself is set by OnFinish.
    SetLayer(start_layer_ + int(float(target_layer_ - start_layer_) * p));
}

void HOMItemTransitionWaypoint::OnFinish() {
    if (!item_) return;
    item_->SetPosition(target_);
    StoreItemState(*item_);
    SetLayer(target_layer_);
}

// ---- factory and list

HOMTransitionFactory::HOMTransitionFactory() {
    Register("default", &MakeInventory, false);
    Register("go_inv", &MakeInventory, false);
    Register("found_item", &MakeFound, false);
    Register("go_waypoint", &MakeWaypoint, false);
}

HOMTransitionFactory& HOMTransitionFactory::Get() {
    static HOMTransitionFactory factory;
    return factory;
}

void HOMTransitionFactory::Register(const std::string& kind, Creator creator, bool replace) {
    const uint32_t key = util::HashString(kind, true);
    // Without replace, the first creator registered for a name stays.
    if (!replace && creators_.count(key)) return;
    creators_[key] = creator;
}

std::unique_ptr<HOMItemTransition> HOMTransitionFactory::Create(const std::string& kind,
                                                                HOMItem* item,
                                                                HOMRoom* room) const {
    auto it = creators_.find(util::HashString(kind, true));
    // A null creator is treated like an unknown kind; the result is null only when "default" has
    // no usable creator either.
    if (it == creators_.end() || !it->second)
        it = creators_.find(util::HashString("default", true));
    if (it == creators_.end() || !it->second) return nullptr;
    return std::unique_ptr<HOMItemTransition>(it->second(item, room));
}

HOMTransitionList& HOMTransitionList::Get() {
    static HOMTransitionList list;
    return list;
}

HOMItemTransition* HOMTransitionList::Start(const std::string& kind, HOMItem* item, HOMRoom* room,
                                            const void* value) {
    std::unique_ptr<HOMItemTransition> t = HOMTransitionFactory::Get().Create(kind, item, room);
    if (!t) return nullptr;
    t->SetValue(value);
    // OnStart runs before the transition is stored, so list queries made from inside it do not see
    // it yet, and a transition started there lands earlier in the list.
    t->OnStart();
    list_.push_back(std::move(t));
    return list_.back().get();
}

bool HOMTransitionList::BlocksInput() const { return BlocksInputFor(nullptr); }

bool HOMTransitionList::BlocksInputFor(const HOMRoom* room) const {
    for (const auto& t : list_)
        if ((!room || t->GetRoom() == room) && t->BlocksInput()) return true;
    return false;
}

void HOMTransitionList::FinishFor(const HOMRoom* room, const HOMItem* item) {
    // By index: a finish step may start another transition.
    for (size_t i = 0; i < list_.size(); ++i) {
        // This points to the object itself, which stays in place when the list grows. The size is
        // read anew each round, so a matching transition started by a finish step is finished too.
        HOMItemTransition* t = list_[i].get();
        if ((!room || t->GetRoom() == room) && (!item || t->GetItem() == item)) t->Finish();
    }
    RemoveFinished();
}

void HOMTransitionList::Update(float seconds, const HOMRoom* room) {
    const size_t n = list_.size();  // those started meanwhile wait for the next frame
    for (size_t i = 0; i < n && i < list_.size(); ++i)
        if (!room || list_[i]->GetRoom() == room) list_[i]->Update(seconds);
    RemoveFinished();
}

void HOMTransitionList::Render(const HOMRoom* room, const math::Vec2& offset, float size_bias) {
    for (const auto& t : list_)
        if (!room || t->GetRoom() == room) t->Render(offset, size_bias);
}

void HOMTransitionList::RemoveFinished() {
    // Going from the back, an erase shifts only entries already looked at, and the others keep
    // their drawing order.
    for (size_t i = list_.size(); i-- > 0;)
        if (list_[i]->IsFinished()) list_.erase(list_.begin() + long(i));
}

// A null room does not mean all rooms here: it matches only transitions that have no room.
// OnFinish is not called, so a dropped flight does not mark its item as arrived.
void HOMTransitionList::DropFor(const HOMRoom* room) {
    for (size_t i = list_.size(); i-- > 0;)
        if (list_[i]->GetRoom() == room) list_.erase(list_.begin() + long(i));
}

}  // namespace hom
