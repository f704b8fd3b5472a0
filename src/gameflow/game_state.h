// Game states. gameflow::GameState is the base of every screen of the game: something the game
// flow manager enters, updates, draws and exits. gameflow::UIState is the state almost every
// screen uses: it shows its .ui panels, owns a background scene read from the script beside
// the .ui file (<ui name>.lua), runs a Lua string when entered and another when left, draws the
// frame in a fixed layer order and passes its input to the background scene.
#pragma once

#include <string>
#include <vector>

#include "core/input_manager.h"
#include "gameflow/transition.h"
#include "scene/background/bg_scene.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"
#include "uikit/widget_types.h"

namespace camera {
class FbCamera;
}

namespace gameflow {

class GameState {
public:
    explicit GameState(const std::string& name = "Base State");
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Logs "Entering game state <name>", stamps the enter time, becomes active.
    virtual bool Enter();
    // Logs "Exiting game state <name>", plays "screen_transition", becomes inactive.
    virtual bool Exit();
    virtual bool Update(float dt);
    // Called instead of Update while a screen transition runs.
    virtual bool UpdateInTransition(float dt);
    // False when the frame could not be drawn (a lost device).
    virtual bool Render() = 0;
    // Called by the state switch just before Enter.
    virtual void Prepare() = 0;
    // Called once a frame while the out-half of a transition to this state covers another
    // state: what the state will show may load ahead, a share a frame.
    virtual void LoadAhead() {}
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual std::string GetTypeName() const { return "state"; }
    virtual void OnNavigate(int dx, int dy, int action);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool IsActive() const { return active_; }

protected:
    std::string name_;
    double enter_time_ = 0.0;
    bool active_ = false;
    int frame_count_ = 0;
};

class UIState : public GameState,
                public input::MouseListener,
                public input::KeyboardListener,
                public ui::PanelWatcher {
public:
    static constexpr const char* kFadeImage = "ui_img/fade_bg.png";

    // Loads the .ui file (its panel hidden until Enter) and the background script beside it;
    // the listeners are registered and stay disabled until Enter.
    UIState(camera::FbCamera* camera, const std::string& ui_file, const std::string& enter_script,
            const std::string& exit_script);
    ~UIState() override;

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    // Camera begin, background and RenderBeforeUI (both left out when a panel hides the whole
    // screen: UIManager::FindScreenCover), the UI, the background's front layer,
    // RenderAfterUI, console and queued text, debug drawing, the transition, end and present.
    bool Render() override;
    void Prepare() override;
    std::string GetTypeName() const override { return "ui_state"; }

    // Hooks of derived states.
    virtual bool RenderBeforeUI() { return true; }
    virtual bool RenderAfterUI() { return true; }
    // Called by Enter after the panels are shown and before the enter script.
    virtual bool OnEnter() { return true; }

    // The first widget of that name below the state's panels, in load order; null (logged)
    // when none has it.
    ui::UIWidget* GetWidget(const std::string& name);
    void SetWidgetCallback(const std::string& widget, int event, ui::EventCallback callback);
    // The widget opens the popup when clicked.
    void RegisterPopupButton(const std::string& widget, const std::string& popup,
                             ClickCallback click);
    // The widget starts a transition to `target` when clicked.
    void RegisterTransitionButton(const std::string& widget, const std::string& target,
                                  const std::string& extra, ClickCallback click,
                                  TransitionCallback end_callback);
    // Draws the running screen transition, if any.
    void RenderTransition();

    // The background script of a .ui file: the name up to its last '.' in lower case, plus
    // ".lua"; a name without an extension gets ".lua" appended.
    static std::string BackgroundScriptFor(const std::string& ui_file);

    const std::vector<ui::UIWidget*>& GetPanels() const { return panels_; }
    background::BGScene& GetBackground() { return background_; }
    ui::UISprite& GetFadeSprite() { return fade_sprite_; }
    void SetDrawTransition(bool on) { draw_transition_ = on; }

    // Input, passed to the background scene (a move as the new position and its step).
    void OnKeyDown(input::KeyState* key) override;
    void OnKeyHeld(input::KeyState* key) override;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;
    // While the game flow is paused (the window without the focus, or just after it returned)
    // the state takes no clicks: nothing on its board changes while nothing moves.
    bool TakesClicks() const override;

    // ui::PanelWatcher: a panel reloaded by the UI manager is followed, a deleted one dropped.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

protected:
    void EnableListeners(bool on);

    camera::FbCamera* camera_;
    std::vector<ui::UIWidget*> panels_;
    std::vector<std::string> ui_files_;
    std::string enter_script_;
    std::string exit_script_;
    ui::UISprite fade_sprite_;
    background::BGScene background_;
    bool draw_transition_ = true;
};

}  // namespace gameflow
