// The state "credits": the credits screen; its return button leads back to the menu.
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace oxr {

class OXRCreditsState : public gameflow::UIState {
public:
    static constexpr const char* kName = "credits";
    static constexpr const char* kUIFile = "ui/credits.ui";
    // The button that leaves the state for the menu.
    static constexpr const char* kBackWidget = "ReturnWidget";

    OXRCreditsState(camera::FbCamera* camera, const std::string& ui_file,
                    const std::string& enter_script, const std::string& exit_script);

protected:
    bool OnEnter() override;
};

OXRCreditsState* GetStateCredits();
// Lua: the class "OXRCreditsState" and the getter "GetStateCredits".
void RegisterOXRCreditsStateLua(lua_State* L);

}  // namespace oxr
