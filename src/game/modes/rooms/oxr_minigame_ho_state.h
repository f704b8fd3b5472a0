// The mode "ho": things of one set searched for a character.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameHOState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_ho";
    static constexpr const char* kUIFile = "ui/minigame_ho.ui";

    OXRMinigameHOState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_ho"; null when there is none.
OXRMinigameHOState* GetStateMinigameHO();
// Lua: the class "OXRMinigameHOState" and the getter "GetStateMinigameHO".
void RegisterOXRMinigameHOStateLua(lua_State* L);

}  // namespace oxr
