#include "game/states/oxr_shop_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRShopState::OXRShopState(camera::FbCamera* camera, const std::string& ui_file,
                           const std::string& enter_script, const std::string& exit_script)
    : gameflow::UIState(camera, ui_file, enter_script, exit_script) {}

OXRShopState* GetStateShop() { return FindState<OXRShopState>(OXRShopState::kName); }

}  // namespace oxr
