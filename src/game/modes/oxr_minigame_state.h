// The state "minigame": the base of the eight minigame modes (each a state "minigame_" + the
// record's Type), and the state of a minigame whose mode is not known. It plays the minigame
// of the location and slot the save names (integers 302 and 303).
#pragma once

#include <string>

#include "gameflow/game_state.h"

struct lua_State;

namespace oxr {

struct OXRMinigameRecord;

class OXRMinigameState : public gameflow::UIState {
public:
    static constexpr const char* kName = "minigame";
    static constexpr const char* kUIFile = "ui/OXR_game.ui";
    // The widget that names the minigame played.
    static constexpr const char* kTitleWidget = "minigame_title";

    OXRMinigameState(camera::FbCamera* camera, const std::string& ui_file,
                     const std::string& enter_script, const std::string& exit_script);

    // The record of the minigame played, or null.
    const OXRMinigameRecord* GetRecord() const;
    // Its Data (the level or room), empty without a record.
    std::string GetDataName() const;

protected:
    // The title widget of the state's panel shows the minigame's Data.
    bool OnEnter() override;
};

OXRMinigameState* GetStateMinigame();
// Lua: the class "OXRMinigameState" and the getter "GetStateMinigame".
void RegisterOXRMinigameStateLua(lua_State* L);

}  // namespace oxr
