// The state "story": the story panel; until scenes play on it, Skip leads back to the menu.
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace oxr {

class OXRCutSceneState : public gameflow::UIState {
public:
    static constexpr const char* kName = "story";
    static constexpr const char* kUIFile = "ui/story.ui";
    // The button that leaves the state for the menu.
    static constexpr const char* kBackWidget = "btn_skip";

    OXRCutSceneState(camera::FbCamera* camera, const std::string& ui_file,
                     const std::string& enter_script, const std::string& exit_script);

protected:
    bool OnEnter() override;
};

OXRCutSceneState* GetCutSceneState();
// Lua: the class "OXRCutSceneState" and the getter "GetCutSceneState".
void RegisterOXRCutSceneStateLua(lua_State* L);

}  // namespace oxr
