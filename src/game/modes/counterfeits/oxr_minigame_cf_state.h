// The mode "cf": find the two pictures of a counterfeit pair.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameCFState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_cf";
    static constexpr const char* kUIFile = "ui/minigame_cf.ui";

    OXRMinigameCFState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_cf"; null when there is none.
OXRMinigameCFState* GetStateMinigameCF();
// Lua: the class "OXRMinigameCFState" and the getter "GetStateMinigameCF".
void RegisterOXRMinigameCFStateLua(lua_State* L);

}  // namespace oxr
