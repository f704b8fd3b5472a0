#include "showcase/panel_screens.h"

#include "application/menu_app.h"
#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace showcase {

using gameflow::GameFlowManager;

PanelScreenState::PanelScreenState(camera::FbCamera* camera, const std::string& file)
    : UIState(camera, "", "", ""), file_(file), return_state_(kMenuState) {}

void PanelScreenState::Prepare() {
    if (panels_.empty()) {
        if (ui::UIWidget* panel = GetUIMan()->AddPanel(file_)) {
            panels_.push_back(panel);
            ui_files_.push_back(file_);
        }
    }
    WireClose();
    UIState::Prepare();
}

void PanelScreenState::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    UIState::OnPanelReplaced(old_panel, replacement);
    if (replacement) WireClose();
}

void PanelScreenState::WireClose() {
    ui::UIWidget* close = panels_.empty() ? nullptr : panels_.front()->GetWidgetByName("CloseBtn");
    if (!close) return;
    // The file's script hides the panel; as a state the screen is left instead.
    close->SetEventScript(ui::EVENT_LMB_RELEASE, "");
    // Found by name at the click: the panel may outlive the state.
    close->SetEventCallback(ui::EVENT_LMB_RELEASE, [name = name_](int, ui::UIWidget* button) {
        auto* state =
            dynamic_cast<PanelScreenState*>(GameFlowManager::GetInstance()->GetState(name));
        if (state)
            state->Close();
        else if (button && button->GetRoot())
            button->GetRoot()->SetIsVisible(false);
    });
}

bool PanelScreenState::OnEnter() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    const std::string& last = flow->GetLastStateName();
    if (last != name_ && flow->GetState(last)) return_state_ = last;
    // Without its panel (a damaged file, logged) the screen would be empty with no way out.
    if (panels_.empty()) {
        VT_LOG(MSG_ERROR, "The screen " << name_ << " has no panel; back to " << return_state_);
        flow->GoState(return_state_, 0.0f);
    }
    return true;
}

void PanelScreenState::Close() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    if (flow->GetCurrentState() == this) {
        flow->GoState(return_state_, 0.0f);
        return;
    }
    // Laid over another screen from the console: Close only hides it, as the file says.
    if (!panels_.empty()) panels_.front()->SetIsVisible(false);
}

void AddPanelScreens(GameFlowManager* flow) {
    flow->AddState(kEffectsState, new PanelScreenState(flow->GetCamera(), "ui/effects.ui"));
    flow->AddState(kWidgetsState, new PanelScreenState(flow->GetCamera(), "ui/widgets.ui"));
}

}  // namespace showcase
