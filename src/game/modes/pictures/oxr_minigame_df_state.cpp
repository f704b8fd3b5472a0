#include "game/modes/pictures/oxr_minigame_df_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigameDFState::OXRMinigameDFState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigameDFState* GetStateMinigameDF() {
    return FindState<OXRMinigameDFState>(OXRMinigameDFState::kName);
}

}  // namespace oxr
