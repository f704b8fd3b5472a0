// The mode "df": find the differences between two halves of a picture.
#pragma once

#include <string>

#include "game/modes/oxr_minigame_state.h"

struct lua_State;

namespace oxr {

class OXRMinigameDFState : public OXRMinigameState {
public:
    static constexpr const char* kName = "minigame_df";
    static constexpr const char* kUIFile = "ui/minigame_df.ui";

    OXRMinigameDFState(camera::FbCamera* camera, const std::string& ui_file,
                       const std::string& enter_script, const std::string& exit_script);
};

// The state registered as "minigame_df"; null when there is none.
OXRMinigameDFState* GetStateMinigameDF();
// Lua: the class "OXRMinigameDFState" and the getter "GetStateMinigameDF".
void RegisterOXRMinigameDFStateLua(lua_State* L);

}  // namespace oxr
