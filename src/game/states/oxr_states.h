// The game's fourteen states: made and registered in the game flow by name, and their Lua
// classes and getters.
#pragma once

#include "gameflow/game_flow_manager.h"

struct lua_State;

namespace camera {
class FbCamera;
}

namespace oxr {

// The state registered under `name` when it is of that class; null otherwise.
template <class State>
State* FindState(const char* name) {
    return dynamic_cast<State*>(gameflow::GameFlowManager::GetInstance()->GetState(name));
}

// Lua: GetStateGame (no state is registered as "game": it yields nil).
void RegisterGetStateGameLua(lua_State* L);
// Lua: the state classes and their getters, each base before the classes derived from it.
void RegisterStatesLua(lua_State* L);
// Makes the fourteen states, each with the camera and its .ui file, and registers them in the
// game flow under their names (menu, map, story, credits, shop, minigame, then the modes df,
// cf, rc, js, rm, pc, ho, nh).
void AddStates(camera::FbCamera* camera);

}  // namespace oxr
