// hom::HOMHeldItem: the item the player carries on the pointer after taking it out of the
// inventory, with its large icon ("ICON_<name>_lg") and the hook that picks the room object
// it is used on (by default the interactive object under the point, from the top).
#pragma once

#include <string>

#include "core/math_types.h"
#include "uikit/ui_sprite.h"

namespace hom {

struct HOM_ITEM_DATA;
class HOMItem;
class HOMRoom;

class HOMHeldItem {
public:
    using PickHook = HOMItem* (*)(const math::Vec2& point, HOMRoom* room, ui::UISprite& sprite,
                                  void* user);

    static HOMHeldItem& Get();

    // Holds `item` (its inventory slot shows nothing meanwhile); another held item goes back
    // to its slot first. Nothing without an inventory or for the item already held.
    void Set(const HOM_ITEM_DATA* item);
    // Lets go of the held item; with `back`, its slot shows it again.
    void Clear(bool back);
    HOMItem* PickTarget(const math::Vec2& point, HOMRoom* room);
    // Draws the large icon centred on the point.
    void Render(const math::Vec2& point);

    void SetPickHook(PickHook hook, void* user);
    const HOM_ITEM_DATA* GetItem() const { return item_; }
    ui::UISprite& GetSprite() { return sprite_; }

private:
    HOMHeldItem();

    const HOM_ITEM_DATA* item_ = nullptr;
    ui::UISprite sprite_;
    PickHook hook_;
    void* user_ = nullptr;
};

}  // namespace hom
