/*
 * Hosts one hidden-object room as a screen of the game flow and turns clicks into item pickups or
 * uses. PlayRoom stores the name in the registered screen before it starts the fade, because
 * OnEnter loads whatever name is set at that moment. room_ holds the acquired room until Exit, a
 * new entry or the destructor releases it, while loaded_ alone decides whether it is updated,
 * drawn or clicked.
 */
#include "game/demo_room.h"

#include <lua.hpp>

#include "core/log.h"
#include "game/demo_screens.h"
#include "gameflow/game_flow_manager.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "hom/state/hom_profiles.h"
#include "platform/win32/win32_text.h"
#include "shell/console.h"

namespace veltrassa {

namespace {

// Lua: PlayRoom(name) shows the room of that name of infos/Room.lua.
int PlayRoom(lua_State* L) {
    const char* name = lua_tostring(L, 1);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    // The cast gives null both for an unregistered state and for one of another class, so the
    // single test below covers both.
    auto* screen = dynamic_cast<RoomState*>(flow->GetState(RoomState::kName));
    if (!name || !screen) {
        VT_LOG(MSG_WARNING, "PlayRoom needs the name of a room");
        return 0;
    }
    screen->SetRoom(name);
    flow->StartTransition("fade", RoomState::kName, "", nullptr);
    return 0;
}

}  // namespace

RoomState::RoomState(camera::FbCamera* camera) : UIState(camera, "", "", "") {}

RoomState::~RoomState() {
    if (room_) hom::HOMRoomManager::Get().ReleaseRoom(room_);
}

bool RoomState::OnEnter() {
    hom::HOMRoomManager& rooms = hom::HOMRoomManager::Get();
    // Entering again without an Exit gives the earlier room back first, so it is not lost.
    if (room_) rooms.ReleaseRoom(room_);
    room_ = rooms.AcquireRoom();
    // A failed load still enters the screen: nothing is drawn or clickable, and room_ stays set so
    // that Exit can release it.
    loaded_ = room_ && room_->Load(room_name_);
    if (loaded_) VT_LOG(MSG_COMMENT, "Room screen shows " << room_name_);
    return true;
}

bool RoomState::Exit() {
    UIState::Exit();
    if (room_) {
        room_->Leave();
        hom::HOMRoomManager::Get().ReleaseRoom(room_);
    }
    room_ = nullptr;
    loaded_ = false;
    return true;
}

bool RoomState::Update(float dt) {
    UIState::Update(dt);
    if (loaded_) room_->Update(dt);
    return true;
}

bool RoomState::RenderBeforeUI() {
    if (loaded_) room_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    return true;
}

void RoomState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    UIState::OnMouseUp(button, position);
    if (button && position && button->id == 0) Click(*position);
}

hom::HOMItem* RoomState::Click(const math::Vec2& point) {
    // loaded_ is tested first because room_ may be null while it is false.
    if (!loaded_ || room_->IsBusy(1)) return nullptr;
    hom::HOMItem* item = room_->GetItems().PickItem(point, hom::PICK_ITEM, -1);
    if (!item) return nullptr;
    hom::HOMEventManager& events = hom::HOMEventManager::Get();
    if (item->GetRecord()->IsInventory) {
        VT_LOG(MSG_COMMENT, "Room " << room_name_ << ": picked up " << item->GetName());
        events.OnItemEvent(item, hom::EVENT_ON_PICKUP);
        item->SetVisible(false);
        if (hom::HOMItemStateStore* store = hom::GetItemStateStore())
            store->SetFlags(*item, -1, 0, -1, -1, -1, -1);
        events.ForgetOwner(item);
    } else {
        VT_LOG(MSG_COMMENT, "Room " << room_name_ << ": used " << item->GetName());
        events.OnItemEvent(item, hom::EVENT_ON_USE);
        item->Use();
    }
    return item;
}

void SetUpDemoRoom() {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    flow->AddState(RoomState::kName, new RoomState(flow->GetCamera()));
    // Without a console Lua state the screen is still registered, just not reachable through
    // PlayRoom.
    if (script::LuaState* state = GetConsole().GetState())
        lua_register(state->GetCState(), "PlayRoom", &PlayRoom);
}

}  // namespace veltrassa
