/*
 * Tracks the item carried on the pointer and keeps the inventory in step with it. Set and Clear
 * move the item between slot and pointer, Render draws its icon, and PickTarget asks the hook for
 * the room object beneath.
 */
#include "hom/cursor/hom_held_item.h"

#include "hom/data/hom_item_data.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"

namespace hom {

namespace {
HOMItem* PickUnderPoint(const math::Vec2& point, HOMRoom* room, ui::UISprite&, void*) {
    return room ? room->GetItems().PickItem(point, PICK_ITEM, -1) : nullptr;
}
}  // namespace

HOMHeldItem::HOMHeldItem() : hook_(&PickUnderPoint) {}

HOMHeldItem& HOMHeldItem::Get() {
    static HOMHeldItem held;
    return held;
}

void HOMHeldItem::Set(const HOM_ITEM_DATA* item) {
    HOMInventory* inventory = GetInventory();
    if (!inventory || item == item_) return;
    if (item_) {
        // The old item goes back before item_ is overwritten, as its name is needed for that.
        // Set(nullptr) therefore just returns the held item.
        inventory->ReturnFromCursor(item_->Name);
        item_ = nullptr;
    }
    item_ = item;
    if (!item) return;
    sprite_.Load("ICON_" + item->Name + "_lg", math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f),
                 false);
    if (HOMInventoryEntry* entry = inventory->Find(item->Name)) {
        entry->on_cursor = true;
        inventory->Refresh();
    }
}

void HOMHeldItem::Clear(bool back) {
    if (!item_) return;
    if (back)
        if (HOMInventory* inventory = GetInventory()) inventory->ReturnFromCursor(item_->Name);
    // The item is let go even without an inventory; with back false the inventory is not told.
    item_ = nullptr;
}

HOMItem* HOMHeldItem::PickTarget(const math::Vec2& point, HOMRoom* room) {
    if (!item_ || !hook_) return nullptr;
    return hook_(point, room, sprite_, user_);
}

void HOMHeldItem::Render(const math::Vec2& point) {
    if (!item_ || !sprite_.HasImage()) return;
    math::Vec2 size;
    sprite_.GetImageSize(size, 1.0f);
    sprite_.SetPosition(point);
    sprite_.SetSize(size);
    sprite_.RenderRotated();
}

void HOMHeldItem::SetPickHook(PickHook hook, void* user) {
    // A null hook restores the default pick, which ignores user.
    hook_ = hook ? hook : &PickUnderPoint;
    user_ = user;
}

}  // namespace hom
