// The mode "nh": the things of a list searched in a room.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameNHState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_nh";
    static constexpr const char* kUIFile = "ui/minigame_nh.ui";

    OXRMinigameNHState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_nh"; null when there is none.
OXRMinigameNHState* GetStateMinigameNH();
// Lua: the class "OXRMinigameNHState" and the getter "GetStateMinigameNH".
void RegisterOXRMinigameNHStateLua(lua_State* L);

}  // namespace oxr
