#include "game/modes/rooms/oxr_minigame_nh_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameNHState::OXRMinigameNHState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameNHState* GetStateMinigameNH() {
    return FindState<OXRMinigameNHState>(OXRMinigameNHState::kName);
}

}  // namespace oxr
