#include "game/modes/rooms/oxr_minigame_rm_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameRMState::OXRMinigameRMState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameRMState* GetStateMinigameRM() {
    return FindState<OXRMinigameRMState>(OXRMinigameRMState::kName);
}

}  // namespace oxr
