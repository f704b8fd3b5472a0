/*
 * Sets up the room framework, the minigames, the room screen and its actions, then gives the
 * console two Lua functions. Both functions find the room screen by its state name at the moment
 * of the call, so they hold no pointer to it, and a bad call ends in a warning, not a Lua error.
 */
#include "showcase/showcase_room.h"

#include <lua.hpp>

#include <memory>

#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "hom/hom_setup.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "minigames/minigames_setup.h"
#include "minigames/room_screen.h"
#include "shell/console.h"
#include "showcase/demo_chapter.h"
#include "showcase/demo_note.h"

namespace showcase {

namespace {

using hom::RoomState;

// Lua: PlayRoom(name) shows the room of that name of infos/room.lua.
int PlayRoom(lua_State* L) {
    // Null when the argument is missing or is neither a string nor a number; a number is
    // converted, so 7 arrives as "7".
    const char* name = lua_tostring(L, 1);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    auto* screen = dynamic_cast<RoomState*>(flow->GetState(RoomState::kName));
    if (!name || !screen) {
        VT_LOG(MSG_WARNING, "PlayRoom needs the name of a room");
        return 0;
    }
    // The room is chosen before the transition starts, so the screen already has it when it is
    // entered.
    screen->SetRoom(name);
    flow->StartTransition("fade", RoomState::kName, "", nullptr);
    return 0;
}

// Lua: GainItem(name) gives the player the item of infos/items.lua, with the gain-item prompt.
int GainItem(lua_State* L) {
    const char* name = lua_tostring(L, 1);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    auto* screen = dynamic_cast<RoomState*>(flow->GetState(RoomState::kName));
    // The prompt is handed the current room, so a room screen that holds none is refused too.
    if (!name || !screen || !screen->GetRoom()) {
        VT_LOG(MSG_WARNING, "GainItem needs the name of an item and a room on screen");
        return 0;
    }
    hom::HOMGainItemPrompt::Get().Show(name, screen->GetRoom());
    return 0;
}

}  // namespace

void SetUpShowcaseRoom() {
    // Without a console state the rooms are still set up; only the two Lua functions are left out.
    script::LuaState* console = GetConsole().GetState();
    hom::SetUpFramework([] { return std::make_unique<hom::ScreenRoom>(); });
    hom::SetUpMinigames(console ? console->GetCState() : nullptr);
    hom::AddRoomScreen("keeper/icons.lua");
    RegisterNoteAction();
    RegisterChapterActions();
    if (console) {
        lua_register(console->GetCState(), "PlayRoom", &PlayRoom);
        lua_register(console->GetCState(), "GainItem", &GainItem);
    }
}

}  // namespace showcase
