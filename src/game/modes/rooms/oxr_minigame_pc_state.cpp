#include "game/modes/rooms/oxr_minigame_pc_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMinigamePCState::OXRMinigamePCState(camera::FbCamera* camera, const std::string& ui_file,
                                       const std::string& enter_script,
                                       const std::string& exit_script)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script) {}

OXRMinigamePCState* GetStateMinigamePC() {
    return FindState<OXRMinigamePCState>(OXRMinigamePCState::kName);
}

}  // namespace oxr
