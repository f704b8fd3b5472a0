#include "game/modes/counterfeits/oxr_minigame_cf_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameCFState::OXRMinigameCFState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameCFState* GetStateMinigameCF() {
    return FindState<OXRMinigameCFState>(OXRMinigameCFState::kName);
}

}  // namespace oxr
