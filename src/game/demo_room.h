// The demo game's room screen: a hidden-object room of infos/Room.lua hosted on the frame loop
// until the game's own hidden-object states exist. The room comes from the room manager when
// the screen is entered and goes back to it when the screen is left. A click on an item picks
// it up (its OnPickup sound; an inventory item is hidden and its state stored) or uses it (its
// OnUse sound and actions). The console reaches it with PlayRoom('keeper_kitchen').
#pragma once

#include <string>

#include "gameflow/game_state.h"

namespace hom {
class HOMItem;
class HOMRoom;
}  // namespace hom

namespace veltrassa {

class RoomState : public gameflow::UIState {
public:
    static constexpr const char* kName = "room";

    explicit RoomState(camera::FbCamera* camera);
    ~RoomState() override;

    // The room loaded at the next Enter.
    void SetRoom(const std::string& name) { room_name_ = name; }
    const std::string& GetRoomName() const { return room_name_; }

    bool OnEnter() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;

    // The room shown, or null (not entered, or the room did not load).
    hom::HOMRoom* GetRoom() const { return loaded_ ? room_ : nullptr; }
    // What a click at the point does; the item clicked, or null.
    hom::HOMItem* Click(const math::Vec2& point);

private:
    hom::HOMRoom* room_ = nullptr;
    std::string room_name_;
    bool loaded_ = false;
};

// Adds the room screen to the game flow and binds PlayRoom(name) on the console's Lua state.
void SetUpDemoRoom();

}  // namespace veltrassa
