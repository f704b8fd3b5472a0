// The mode "rc": find the one counterfeit among the genuine pictures.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameRCState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_rc";
    static constexpr const char* kUIFile = "ui/minigame_rc.ui";

    OXRMinigameRCState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_rc"; null when there is none.
OXRMinigameRCState* GetStateMinigameRC();
// Lua: the class "OXRMinigameRCState" and the getter "GetStateMinigameRC".
void RegisterOXRMinigameRCStateLua(lua_State* L);

}  // namespace oxr
