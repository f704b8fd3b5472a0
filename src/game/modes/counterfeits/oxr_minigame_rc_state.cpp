#include "game/modes/counterfeits/oxr_minigame_rc_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameRCState::OXRMinigameRCState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameRCState* GetStateMinigameRC() {
    return FindState<OXRMinigameRCState>(OXRMinigameRCState::kName);
}

}  // namespace oxr
