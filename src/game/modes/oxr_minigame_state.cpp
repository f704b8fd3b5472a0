#include "game/modes/oxr_minigame_state.h"

#include "game/data/oxr_tables.h"
#include "game/states/oxr_states.h"
#include "uikit/ui_widget.h"

namespace oxr {

OXRMinigameState::OXRMinigameState(camera::FbCamera* camera, const std::string& ui_file,
                                   const std::string& enter_script, const std::string& exit_script)
    : UIState(camera, ui_file, enter_script, exit_script) {}

const OXRMinigameRecord* OXRMinigameState::GetRecord() const { return GetCurrentMinigameData(); }

std::string OXRMinigameState::GetDataName() const {
    const OXRMinigameRecord* record = GetRecord();
    return record ? record->Data : std::string();
}

bool OXRMinigameState::OnEnter() {
    for (ui::UIWidget* panel : GetPanels())
        if (ui::UIWidget* title = panel->GetWidgetByName(kTitleWidget))
            title->SetText(GetDataName());
    return true;
}

OXRMinigameState* GetStateMinigame() {
    return FindState<OXRMinigameState>(OXRMinigameState::kName);
}

}  // namespace oxr
