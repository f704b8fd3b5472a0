// The mode "rm": customers asking for things of the room.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameRMState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_rm";
    static constexpr const char* kUIFile = "ui/minigame_rm.ui";

    OXRMinigameRMState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_rm"; null when there is none.
OXRMinigameRMState* GetStateMinigameRM();
// Lua: the class "OXRMinigameRMState" and the getter "GetStateMinigameRM".
void RegisterOXRMinigameRMStateLua(lua_State* L);

}  // namespace oxr
