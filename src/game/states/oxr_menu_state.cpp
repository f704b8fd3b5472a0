#include "game/states/oxr_menu_state.h"

#include "application/game_application.h"
#include "core/game_rms.h"
#include "core/string_util.h"
#include "game/states/oxr_states.h"
#include "uikit/ui_widget.h"

namespace oxr {

OXRMenuState::OXRMenuState(camera::FbCamera* camera, const std::string& ui_file,
                           const std::string& enter_script, const std::string& exit_script)
    : UIState(camera, ui_file, enter_script, exit_script) {}

void OXRMenuState::Play() {
    GameApp* app = GameApp::GetInstance();
    GameRMS* rms = ::GetRMS();
    if (!rms || !rms->ProfileValid()) {
        if (app) app->ShowCreateProfilePopup();
        return;
    }
    gameflow::GameFlowManager::GetInstance()->StartTransition("fade", kPlayState, "", nullptr);
}

void OXRMenuState::ShowPlayers() {
    if (GameApp* app = GameApp::GetInstance()) app->ChangeUser();
}

void OXRMenuState::ShowSettings() {
    if (GameApp* app = GameApp::GetInstance()) app->OpenSettings();
}

bool OXRMenuState::OnEnter() {
    UpdatePlayerName();
    return true;
}

bool OXRMenuState::Update(float dt) {
    UpdatePlayerName();
    return UIState::Update(dt);
}

void OXRMenuState::UpdatePlayerName() {
    if (GetPanels().empty()) return;
    ui::UIWidget* greeting = GetPanels().front()->GetWidgetByName(kPlayerWidget);
    if (!greeting) return;
    const GameRMS* rms = ::GetRMS();
    const std::string text = rms && rms->ProfileValid()
                                 ? lang::GetTextWithParam("WELCOME_TXT", rms->GetName())
                                 : lang::GetTextWithParam("WELCOME_NEW_TXT", "");
    if (greeting->GetText() != text) greeting->SetText(text);
}

OXRMenuState* GetStateMenu() { return FindState<OXRMenuState>(OXRMenuState::kName); }

}  // namespace oxr
