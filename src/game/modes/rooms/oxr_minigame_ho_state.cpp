#include "game/modes/rooms/oxr_minigame_ho_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameHOState::OXRMinigameHOState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameHOState* GetStateMinigameHO() {
    return FindState<OXRMinigameHOState>(OXRMinigameHOState::kName);
}

}  // namespace oxr
