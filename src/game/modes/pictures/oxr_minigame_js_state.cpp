#include "game/modes/pictures/oxr_minigame_js_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameJSState::OXRMinigameJSState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameJSState* GetStateMinigameJS() {
    return FindState<OXRMinigameJSState>(OXRMinigameJSState::kName);
}

}  // namespace oxr
