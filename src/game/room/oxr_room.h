// The game's hidden-object room: the shop's room and the room of every room-based mode. It is
// the framework's room with the developer keys kept for the developer profile and two drawing
// calls without arguments for the states that own a room.
#pragma once

#include "hom/room/hom_room.h"

namespace ui {
class UIWidget;
}

namespace oxr {

// True when the current profile is the developer one (config.ini "CheatProfile"; by default
// "moonwheel"; empty: none is): the developer keys of the map, the shop, the modes and the
// rooms work for it alone.
bool DeveloperKeysAllowed();

class OXRRoom : public hom::HOMRoom {
public:
    OXRRoom() = default;
    ~OXRRoom() override = default;

    bool AllowDebugInput() const override { return DeveloperKeysAllowed(); }
    // The room at the origin, unscaled.
    void RenderDefault();
    // The room's overlay at the origin, unscaled.
    void RenderOverlayDefault();
};

// A level list the wheel scrolls on the menu, the map, the shop and the credits; nothing in the
// game sets its widget yet. The widget is not owned (it is hidden when the holder goes).
class OXRLevelSelect {
public:
    static OXRLevelSelect& GetInstance();
    virtual ~OXRLevelSelect();
    void SetList(ui::UIWidget* list) { list_ = list; }
    // A locked list stays where it is.
    void SetLocked(bool locked) { locked_ = locked; }
    // The wheel turned by `direction` (up above 0): a list widget held and not locked scrolls by
    // -direction rows. True when there was such a list.
    bool OnMouseWheel(int direction);

private:
    OXRLevelSelect() = default;
    ui::UIWidget* list_ = nullptr;
    bool locked_ = false;
};

}  // namespace oxr
