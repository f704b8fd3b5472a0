// The mode "js": a jigsaw of pieces dragged to their places.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameJSState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_js";
    static constexpr const char* kUIFile = "ui/minigame_js.ui";

    OXRMinigameJSState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_js"; null when there is none.
OXRMinigameJSState* GetStateMinigameJS();
// Lua: the class "OXRMinigameJSState" and the getter "GetStateMinigameJS".
void RegisterOXRMinigameJSStateLua(lua_State* L);

}  // namespace oxr
