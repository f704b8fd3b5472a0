// The mode base's input: the pause, the developer keys and the F1 spawn layout editor.
#include "core/log.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_minigame_state.h"
#include "game/modes/oxr_mode_story.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr int kKeyEscape = 27;
constexpr int kDeveloperMoney = 100;
// The settings open the menu's way, which leaves the credits out away from the menu.
constexpr const char* kShowSettingsScript =
    "local menu = GetStateMenu(); if menu then menu:ShowSettings() end";

using gameflow::Popups;

// Without a popup manager the answer is null, so a non-null result also proves that Popups() can
// be dereferenced.
gameflow::UIPopup* Popup(const char* name) {
    gameflow::UIPopupManager* popups = Popups();
    return popups ? popups->FindPopup(name, false) : nullptr;
}

}  // namespace

// Hooks the pause popup's buttons to this state. The callbacks capture this, so they must not fire
// after the state is destroyed; a button the popup lacks is passed over.
void OXRMinigameState::WirePauseMenu() {
    gameflow::UIPopup* pause = Popup(kPausePopup);
    if (!pause) return;
    auto on_release = [pause](const char* name, ui::EventCallback callback) {
        if (ui::UIWidget* w = pause->GetWidget(name))
            w->SetEventCallback(ui::EVENT_LMB_RELEASE, std::move(callback));
    };
    on_release("PauseResume", [this](int, ui::UIWidget*) { HidePauseMenu(); });
    on_release("PauseSettings", [this](int, ui::UIWidget*) {
        // The pause closes before the settings script runs, so the two do not stand over each
        // other.
        HidePauseMenu();
        GetConsole().Do(kShowSettingsScript, "a level, the settings key");
    });
    // The pause's way out leaves the game early: the stars stay, the map follows.
    on_release("PauseMenu", [this](int, ui::UIWidget*) {
        HidePauseMenu();
        GetConsole().Do(kLeaveEarlyScript, "a level, left early");
    });
    if (ui::UIWidget* w = pause->GetWidget("PauseMenu")) w->SetText("MAP_TXT");
}

void OXRMinigameState::ShowPauseMenu() {
    if (gameflow::UIPopupManager* popups = Popups()) popups->ShowPopup(kPausePopup, false);
}

void OXRMinigameState::HidePauseMenu() {
    if (gameflow::UIPopupManager* popups = Popups()) popups->HidePopup(kPausePopup);
}

// A popup that is already up is left alone, rather than having the pause laid over it.
void OXRMinigameState::OnFocusLost() {
    if (gameflow::PopupShows()) return;
    gameflow::UIPopup* pause = Popup(kPausePopup);
    if (pause && !pause->IsVisible()) Popups()->ShowPopup(kPausePopup, true);
}

void OXRMinigameState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    gameflow::UIState::OnMouseDown(button, position);
    if (!button || !position) return;
    m_LayoutEditor.OnMousePressed(button->id, *position);
}

// The release goes to the UI state, then the editor, then the story. A running story takes the
// click and ends the chain; HideStaleStoryPopup is reached only without one.
void OXRMinigameState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    gameflow::UIState::OnMouseUp(button, position);
    if (!button || !position) return;
    m_LayoutEditor.OnMouseReleased(button->id, *position);
    if (m_pStory) {
        m_pStory->MouseButtonPressed(*position);
        return;
    }
    HideStaleStoryPopup();
}

void OXRMinigameState::OnMouseHeld(input::MouseButton* button, math::Vec2* position) {
    if (!button || !position) return;
    m_LayoutEditor.OnMouseHeld(button->id, *position);
}

void OXRMinigameState::OnMouseWheel(int direction, math::Vec2* position) {
    gameflow::UIState::OnMouseWheel(direction, position);
    if (!position) return;
    m_LayoutEditor.OnMouseWheel(direction, *position);
}

void OXRMinigameState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    gameflow::UIState::OnMouseMove(from, to);
    if (!from || !to) return;
    // The editor gets the new position and the step to it: moving from 0.20 to 0.25 across gives a
    // step of 0.05.
    m_LayoutEditor.OnMouseMove(*to, *to - *from);
}

void OXRMinigameState::OnKeyDown(input::KeyState* key) { gameflow::UIState::OnKeyDown(key); }

void OXRMinigameState::OnKeyHeld(input::KeyState* key) {
    gameflow::UIState::OnKeyHeld(key);
    if (!key) return;
    m_LayoutEditor.OnKeyHeld(key->code);
}

// Escape closes one layer at a time: visible settings are hidden, and the return keeps the same
// key from reaching the pause. Otherwise a visible pause closes, and a hidden one opens if no
// other popup shows. Developer keys also act on release, with Ctrl as it stands at that moment.
void OXRMinigameState::OnKeyUp(input::KeyState* key) {
    if (!key) return;
    if (key->code == kKeyEscape) {
        gameflow::UIPopup* settings = Popup(kSettingsPopup);
        if (settings && settings->IsVisible()) {
            Popups()->HidePopup(kSettingsPopup);
            return;
        }
        if (gameflow::UIPopup* pause = Popup(kPausePopup)) {
            if (pause->IsVisible())
                HidePauseMenu();
            else if (!gameflow::PopupShows())
                ShowPauseMenu();
        }
    }
    if (DeveloperKeysAllowed()) OnDeveloperKey(key->code, input::IsCtrlDown());
}

void OXRMinigameState::ToggleLayoutEditor() {
    // Made on first use and kept, so that from then on OnDeveloperKey forwards the other keys to
    // the editor too.
    if (!m_pLayout) m_pLayout = std::make_unique<OXRLayout>();
    if (!m_LayoutEditor.OnKeyDown(m_pLayout.get(), kLayoutEditorKey))
        VT_LOG(MSG_WARNING, "No spawn layout editor is installed: F1 does nothing");
}

void OXRMinigameState::OnDeveloperKey(int key, bool ctrl) {
    if (key == kLayoutEditorKey) {
        ToggleLayoutEditor();
        // The return matters: the key has reached the editor through ToggleLayoutEditor, and going
        // on would send it a second time.
        return;
    }
    // The editor sees the key and the switch still runs, so one letter may act in both.
    if (m_pLayout) m_LayoutEditor.OnKeyDown(m_pLayout.get(), key);
    switch (key) {
        case 'A':
            if (!ctrl) GetConsole().Do("GoToState('" + GetName() + "');", "a level, started again");
            break;
        case 'D':
            if (ctrl) m_bDebugHighlight = !m_bDebugHighlight;
            break;
        case 'H':
            // AddHints caps the stock at 1, so repeating the key gives no second hint.
            if (ctrl) AddHints(1);
            break;
        case 'K':
            if (!ctrl) AddRoundMoney(-kDeveloperMoney);
            break;
        case 'L':
            // A positive amount goes to the pending sum: two presses leave 200 more waiting and
            // the money text unchanged.
            if (!ctrl) AddRoundMoney(kDeveloperMoney);
            break;
        case 'N':
            if (ctrl) EndGame();
            break;
        case 'Q':
            if (!ctrl) StartQuickFind();
            break;
        case 'T':
            if (ctrl) ++m_iElapsed;
            break;
        case 'Y':
            if (ctrl) --m_iElapsed;
            break;
        default:
            break;
    }
}

}  // namespace oxr
