#include "game/states/oxr_credits_state.h"

#include "game/states/oxr_states.h"

namespace oxr {

OXRCreditsState::OXRCreditsState(camera::FbCamera* camera, const std::string& ui_file,
                                 const std::string& enter_script, const std::string& exit_script)
    : UIState(camera, ui_file, enter_script, exit_script) {}

bool OXRCreditsState::OnEnter() {
    SetWidgetCallback(kBackWidget, ui::EVENT_LMB_RELEASE, [](int, ui::UIWidget*) {
        gameflow::GameFlowManager::GetInstance()->StartTransition("fade", "menu", "", nullptr);
    });
    return true;
}

OXRCreditsState* GetStateCredits() { return FindState<OXRCreditsState>(OXRCreditsState::kName); }

}  // namespace oxr
