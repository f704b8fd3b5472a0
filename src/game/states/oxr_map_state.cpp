#include "game/states/oxr_map_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRMapState::OXRMapState(camera::FbCamera* camera, const std::string& ui_file,
                         const std::string& enter_script, const std::string& exit_script)
    : gameflow::UIState(camera, ui_file, enter_script, exit_script) {}

OXRMapState* GetStateMap() { return FindState<OXRMapState>(OXRMapState::kName); }

}  // namespace oxr
