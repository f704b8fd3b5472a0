// The game's fourteen states: made and registered in the game flow by name, and their Lua
// classes and getters. The modes among them follow the modes' table (game/data/oxr_modes.h).
#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace camera {
class FbCamera;
}

namespace oxr {

// Lua: GetStateGame (no state is registered as "game": it yields nil).
void RegisterGetStateGameLua(lua_State* L);
// Lua: the state classes and their getters, each base before the classes derived from it.
void RegisterStatesLua(lua_State* L);
// Makes the fourteen states, each with the camera and its .ui file, and registers them in the
// game flow under their names (menu, map, story, credits, shop, minigame, then the modes df,
// cf, rc, js, rm, pc, ho, nh).
void AddStates(camera::FbCamera* camera);
// The state names, in the order AddStates registers them.
std::vector<std::string> StateNames();

}  // namespace oxr
