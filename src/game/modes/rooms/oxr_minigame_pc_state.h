// The mode "pc": things of a room searched by their clues.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigamePCState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_pc";
    static constexpr const char* kUIFile = "ui/minigame_pc.ui";

    OXRMinigamePCState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_pc"; null when there is none.
OXRMinigamePCState* GetStateMinigamePC();
// Lua: the class "OXRMinigamePCState" and the getter "GetStateMinigamePC".
void RegisterOXRMinigamePCStateLua(lua_State* L);

}  // namespace oxr
