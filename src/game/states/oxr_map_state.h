// The state "map": the locations of the campaign and the minigames of their slots.
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace oxr {

class OXRMapState : public gameflow::UIState {
public:
    static constexpr const char* kName = "map";
    static constexpr const char* kUIFile = "ui/OXR_map.ui";

    OXRMapState(camera::FbCamera* camera, const std::string& ui_file,
                const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "map"; null when there is none.
OXRMapState* GetStateMap();
// Lua: the class "OXRMapState" and the getter "GetStateMap".
void RegisterOXRMapStateLua(lua_State* L);

}  // namespace oxr
