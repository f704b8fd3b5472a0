/*
 * Implements the base game state, which keeps the active flag, the entry time and a frame count,
 * and the UI state built on it, which joins panels, a scripted background and input listeners into
 * one screen. The constructor loads the panels hidden and the listeners disabled; the flow manager
 * then calls Prepare and Enter at a switch, Update and Render per frame, and Exit on leaving.
 * Mouse and key events go on to the background, which shares the screen with the UI. The panel
 * list is shared by nearly all of this and is kept valid by the panel watcher callback.
 */
#include "gameflow/game_state.h"

#include <algorithm>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/vfs.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/win32/win32_text.h"
#include "render/abstract_camera.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "uikit/ui_sound.h"
#include "uikit/ui_widget.h"

namespace gameflow {

// --- GameState ------------------------------------------------------------------------------

GameState::GameState(const std::string& name) : name_(name) {}

GameState::~GameState() = default;

bool GameState::Enter() {
    VT_LOG(MSG_COMMENT, "Entering game state " << name_);
    enter_time_ = FrameTimer::GetInstance().Now();
    active_ = true;
    return true;
}

bool GameState::Exit() {
    VT_LOG(MSG_COMMENT, "Exiting game state " << name_);
    ui::PlayUISound("screen_transition");
    active_ = false;
    return true;
}

// The flow manager calls this neither while paused nor while a transition runs, so the count
// covers only frames in which the state itself was stepped.
bool GameState::Update(float) {
    ++frame_count_;
    return true;
}

bool GameState::UpdateInTransition(float) { return true; }

void GameState::OnNavigate(int, int, int) {}

// --- UIState --------------------------------------------------------------------------------

namespace {

constexpr uint32_t kClearTarget = 1;

}  // namespace

// Derives the background script's path from the UI file's, in lower case: "UI/Menu.ui" gives
// "ui/menu.lua". In "a.b/menu" the dot at 1 lies before the slash at 3, so it is no extension and
// the result is "a.b/menu.lua".
std::string UIState::BackgroundScriptFor(const std::string& ui_file) {
    const size_t dot = ui_file.rfind('.');
    const size_t slash = ui_file.find_last_of("/\\");
    // Without an extension (no dot, or a dot only in a folder name) the whole name is kept.
    const bool has_extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return win32::AsciiLower(has_extension ? ui_file.substr(0, dot) : ui_file) + ".lua";
}

UIState::UIState(camera::FbCamera* camera, const std::string& ui_file,
                 const std::string& enter_script, const std::string& exit_script)
    : camera_(camera), enter_script_(enter_script), exit_script_(exit_script) {
    input::MouseManager::GetInstance().AddListener(this);
    input::KeyboardManager::GetInstance().AddListener(this);
    // The state is built long before it may be entered, so it stays registered but deaf until
    // Enter switches the listeners on.
    EnableListeners(false);
    ui::UIManager* ui = GetUIMan();
    ui->AddPanelWatcher(this);
    if (!ui_file.empty()) {
        ui_files_.push_back(ui_file);
        if (ui::UIWidget* panel = ui->AddPanel(ui_file)) {
            panel->SetIsVisible(false);
            panels_.push_back(panel);
        }
        const std::string script = BackgroundScriptFor(ui_file);
        // The background is optional: a screen without a script of the matching name keeps an
        // empty one.
        if (vfs::FileSystem::GetInstance().FileExists(script)) background_.Load(script);
    }
    background_.Update(0.1f);
}

// The managers were given this object's address, so it must be taken back from all three before
// the object goes.
UIState::~UIState() {
    GetUIMan()->RemovePanelWatcher(this);
    input::KeyboardManager::GetInstance().RemoveListener(this);
    input::MouseManager::GetInstance().RemoveListener(this);
}

void UIState::EnableListeners(bool on) {
    input::MouseListener::SetEnabled(on);
    input::KeyboardListener::SetEnabled(on);
}

// The panels are shown before OnEnter and the enter script run, so both find them visible. Input
// is enabled last, so no event reaches the state half set up.
bool UIState::Enter() {
    GameState::Enter();
    for (ui::UIWidget* panel : panels_) panel->SetIsVisible(true);
    OnEnter();
    if (!enter_script_.empty()) {
        GetUIMan();
        GetConsole().RunData(enter_script_, "state " + Log::Quote(GetName()) + ", enter script");
    }
    fade_sprite_.Load(kFadeImage, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    fade_sprite_.SetTransform(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), 0.0f, 1.0f,
                              0xFFFFFFFFu);
    // The camera is handed to every state made by AddGameScreen, so each entry puts it back to a
    // known view, 20 units in front of the origin.
    if (camera_)
        camera_->LookAt(math::Vec3(0.0f, 0.0f, -20.0f), math::Vec3(0.0f, 0.0f, 0.0f),
                        math::Vec3(0.0f, 1.0f, 0.0f));
    EnableListeners(true);
    return true;
}

// Runs in the opposite sense to Enter: input goes off first, and the exit script runs when the
// panels are already hidden.
bool UIState::Exit() {
    GameState::Exit();
    EnableListeners(false);
    // A hidden panel's widgets do not tick: the data's particle movers on them would keep what
    // they hold until the screen is shown again.
    for (ui::UIWidget* panel : panels_) {
        panel->SetIsVisible(false);
        panel->ClearDataParticleMovers();
    }
    if (!exit_script_.empty()) {
        GetUIMan();
        GetConsole().RunData(exit_script_, "state " + Log::Quote(GetName()) + ", exit script");
    }
    return true;
}

bool UIState::Update(float dt) {
    GameState::Update(dt);
    background_.Update(dt);
    const bool editing = background_.GetEditor() != nullptr;
    if (editing)
        background_.ScrollAtEdges(input::MouseManager::GetInstance().GetPosition(),
                                  FrameTimer::GetInstance().GetFrameTime());
    // The UI takes no input while the background is being edited.
    if (!panels_.empty()) panels_.front()->SetIsActive(!editing);
    // The flow manager updates the UI itself only while a transition runs, and then it does not
    // call this method, so the UI is stepped once per frame either way.
    GetUIMan()->Update(dt);
    return true;
}

// False means a lost device to the flow manager's render guard, which then sleeps and may reset
// it. A missing camera therefore returns true, and a failed Begin returns before anything is drawn
// or ended.
bool UIState::Render() {
    if (!camera_) return true;  // nothing to draw with
    if (!camera_->Begin(kClearTarget)) return false;
    Graphics* g = Graphics::GetInstance();
    g->ResetRenderStates();
    // Under a UI that hides the whole screen the scene would not be seen.
    if (!GetUIMan()->FindScreenCover()) {
        background_.RenderBackground(1.0f);
        RenderBeforeUI();
    }
    // Filtering is forced on for the UI, foreground, console and text, then put back to what it
    // was.
    const bool filtering = g->GetFiltering();
    g->SetFiltering(true);
    GetUIMan()->Render();
    background_.RenderForeground(1.0f);
    RenderAfterUI();
    GetConsole().Render();
    FontManager::GetInstance().Render();
    g->SetFiltering(filtering);
    dd::DebugDraw::GetInstance().Render();
    // This must come before End and Present. When the flag is off, the flow manager sees that no
    // transition was drawn this frame and draws it itself.
    if (draw_transition_) RenderTransition();
    camera_->End();
    return camera_->Present();
}

// Called by the flow manager just before Enter, while the panels are still hidden.
void UIState::Prepare() {
    OnNavigate(0, 0, 0);
    // A first pass over the background and the panels loads their images. It draws inside a
    // frame that is never presented (the next frame clears it): outside one, the device refuses
    // and logs every draw. A lost device gets no frame here; the render guard resets it.
    background_.Update(0.1f);
    Graphics* g = Graphics::GetInstance();
    // Begin is tried last, only with a camera and a ready device. The passes below run even
    // without a frame, and End is called only when Begin succeeded.
    const bool framed = camera_ && g && g->IsDeviceReady() && camera_->Begin(0);
    background_.RenderBackground(1.0f);
    background_.RenderForeground(1.0f);
    for (ui::UIWidget* panel : panels_) panel->Precache();
    if (framed) camera_->End();
}

void UIState::RenderTransition() { GameFlowManager::GetInstance()->GetTransitions().Render(); }

// --- widgets --------------------------------------------------------------------------------

ui::UIWidget* UIState::GetWidget(const std::string& name) {
    // Panels are searched in list order, so the first one wins when two hold a widget of the same
    // name.
    for (ui::UIWidget* panel : panels_)
        if (ui::UIWidget* found = panel->GetWidgetByName(name)) return found;
    VT_LOG(MSG_ERROR, "No ui Widget " << name << " exists in the panel/state " << name_);
    return nullptr;
}

void UIState::SetWidgetCallback(const std::string& widget, int event, ui::EventCallback callback) {
    if (ui::UIWidget* w = GetWidget(widget)) w->SetEventCallback(event, std::move(callback));
}

void UIState::RegisterPopupButton(const std::string& widget, const std::string& popup,
                                  ClickCallback click) {
    UIPopupManager::GetInstance()->RegisterPopupButton(GetWidget(widget), popup, std::move(click));
}

void UIState::RegisterTransitionButton(const std::string& widget, const std::string& target,
                                       const std::string& extra, ClickCallback click,
                                       TransitionCallback end_callback) {
    ui::UIWidget* w = GetWidget(widget);
    if (!w) return;
    GameFlowManager::GetInstance()->GetTransitions().RegisterTransitionButton(
        w, target, extra, std::move(click), std::move(end_callback));
}

// The replacement takes the old panel's place in the list, because order matters: Update switches
// the front panel and GetWidget searches from it. Panels of other states are ignored.
void UIState::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    auto it = std::find(panels_.begin(), panels_.end(), old_panel);
    if (it == panels_.end()) return;
    if (replacement)
        *it = replacement;
    else
        panels_.erase(it);
}

// --- input ----------------------------------------------------------------------------------

void UIState::OnKeyDown(input::KeyState* key) {
    if (key) background_.OnKeyDown(key->code);
}

void UIState::OnKeyHeld(input::KeyState* key) {
    if (key) background_.OnKeyHeld(key->code);
}

void UIState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    if (button && position) background_.OnMousePressed(button->id, *position);
}

void UIState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    if (button && position) background_.OnMouseReleased(button->id, *position);
}

void UIState::OnMouseWheel(int direction, math::Vec2* position) {
    if (position) background_.OnMouseWheel(direction, *position);
}

bool UIState::TakesClicks() const { return GameFlowManager::GetInstance()->IsActive(); }

// The background gets the new position and the step: from (10, 10) to (14, 7) passes (14, 7) and
// (4, -3).
void UIState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    if (from && to) background_.OnMouseMove(*to, *to - *from);
}

}  // namespace gameflow
