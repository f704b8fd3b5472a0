// The demo screens that hide the whole screen, each a state of its own: the particle effects
// (ui/effects.ui) and the widget test screen (ui/widgets.ui). Their Close button goes back to
// the state they were opened from. The panel is read when the screen is first entered, so a
// console line can still lay it over another screen until then.
#pragma once

#include <string>

#include "gameflow/game_state.h"

namespace gameflow {
class GameFlowManager;
}

namespace showcase {

constexpr const char* kEffectsState = "effects";
constexpr const char* kWidgetsState = "widgets";

class PanelScreenState : public gameflow::UIState {
public:
    PanelScreenState(camera::FbCamera* camera, const std::string& file);

    // Reads the panel (or takes the one a console line already laid out) and wires Close.
    void Prepare() override;
    bool OnEnter() override;
    // A panel loaded again keeps its Close.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

private:
    void WireClose();
    void Close();

    std::string file_;
    std::string return_state_;
};

// Adds the effects and widgets states to the game flow.
void AddPanelScreens(gameflow::GameFlowManager* flow);

}  // namespace showcase
