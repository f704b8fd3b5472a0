// gameflow::GameFlowManager: the game-state machine and the per-frame driver of everything
// above the renderer. It owns the game states by name (case-insensitive), knows the current,
// the previous and a pending state, runs the screen transitions and the delayed Lua strings. The
// application calls Update once per frame; in it the popups, the current state (or the running
// transition), the UI and the input managers are updated, the frame is drawn, then the due scripts
// of the console's line of kept scripts run (console::KeptLine: the delayed scripts and the data's
// kept scripts that waited, within the frame's share) and a pending state switch is made.
//
// Switching is always deferred: GoState only makes a state pending. The frame is paused (state
// updates skipped, everything else runs) while the window is inactive and for 0.3 s after it
// regained the focus; meanwhile the states take no clicks (UIState::TakesClicks).
//
// Delayed scripts wait in that line, ordered by the frame time they fall due at, then by when
// they were queued. Those queued by scripts and those the engine queues itself have a share each
// of the line (limits::kKeptScripts scripts, limits::kKeptScriptBytes of text) and of a
// frame (limits::kKeptScriptsPerFrame runs): a script past its share of the line is not
// queued; due scripts past the frame's share run in the next frames, in order. A script queued
// while the frame's scripts run falls due in a later frame at the soonest, whatever its delay.
#pragma once

#include <memory>
#include <string>

#include "core/data_run.h"
#include "core/named_set.h"
#include "gameflow/transition.h"
#include "shell/kept_line.h"

struct lua_State;

namespace camera {
class FbCamera;
}

namespace gameflow {

class GameState;

// What the frame needs of the application above: the window's state for the pause rule and
// for the render guard, and the device reset. The application installs it (SetHost).
class FlowHost {
public:
    virtual ~FlowHost() = default;
    // The window's inactive flag (set by its idle step while it has no focus).
    virtual bool IsWindowInactive() = 0;
    virtual bool IsWindowFullscreen() = 0;
    virtual bool WindowHasFocus() = 0;
    // The left or the right Alt key is down right now.
    virtual bool IsAltKeyDown() = 0;
    virtual void Sleep(unsigned ms) = 0;
    virtual bool ResetDevice() = 0;
};

class GameFlowManager {
public:
    static constexpr float kFocusPause = 0.3f;
    static constexpr unsigned kLostFrameSleep = 100;

    static GameFlowManager* GetInstance();

    GameFlowManager();
    virtual ~GameFlowManager();
    GameFlowManager(const GameFlowManager&) = delete;
    GameFlowManager& operator=(const GameFlowManager&) = delete;

    // One frame with the frame timer's smoothed step.
    void Update();
    // One frame with the given step (Update passes the frame timer's).
    void UpdateWithStep(float dt);

    // Takes the state. A name already registered (any case) is refused: logged, the new state
    // deleted, null returned.
    GameState* AddState(const std::string& name, GameState* state);
    GameState* GetState(const std::string& name) const;
    // Makes the named state pending, to be entered once `delay` seconds have run out; an
    // unknown name is logged and changes nothing.
    void GoState(const std::string& name, float delay);
    // Who queued a delayed script: the engine's own code, or a script (the Lua "DelayScript" of
    // the data and of typed commands alike, and every kept script of the data).
    using ScriptSource = console::KeptLine::Source;
    // Queues Lua text to run on the console's state once `delay` seconds have run out (a delay
    // below 0 or no number is 0). Past its source's share of the queue the script is not queued
    // and false returned: the first refused is told, later ones are counted and their count told
    // at Shutdown.
    bool DelayScript(const std::string& script, float delay,
                     ScriptSource source = ScriptSource::kEngine);
    // Queues a script the data kept (a story page's end) in the scripts' share, as it is.
    bool DelayScript(script::KeptScript kept, float delay);
    void StartTransition(const std::string& kind, const std::string& target,
                         const std::string& end_script, TransitionCallback end_callback);
    // The state switch: the current state's Exit, then the new one's Prepare and Enter.
    void EnterState(GameState* state);

    // "unknown" when there is none.
    const std::string& GetCurrentStateName() const;
    const std::string& GetLastStateName() const;
    // Not paused: more than 0.3 s since the focus returned, and the window is not inactive.
    bool IsActive() const;
    virtual void OnNavigate(int dx, int dy, int action);

    // The window gained or lost the focus: the current state hears of it.
    void OnFocusGained();
    void OnFocusLost();
    // The frame timer's total time when the window last gained the focus.
    void SetFocusTime(double seconds) { focus_time_ = seconds; }
    double GetFocusTime() const { return focus_time_; }

    // Handed to every state that AddGameScreen makes.
    void SetCamera(camera::FbCamera* camera) { camera_ = camera; }
    camera::FbCamera* GetCamera() const { return camera_; }
    void SetHost(FlowHost* host) { host_ = host; }
    FlowHost* GetHost() const { return host_; }

    GameState* GetCurrentState() const { return current_; }
    GameState* GetPreviousState() const { return previous_; }
    GameState* GetPendingState() const { return pending_; }
    float GetPendingDelay() const { return pending_delay_; }
    // The scripts waiting in the line, of both sources.
    size_t GetDelayedScriptCount() const;
    // Of one source: waiting, their text's bytes, and refused since the last Shutdown.
    long long GetDelayedScriptCount(ScriptSource source) const;
    long long GetDelayedScriptBytes(ScriptSource source) const;
    long long GetRefusedScriptCount(ScriptSource source) const;
    size_t GetStateCount() const { return size_t(states_.Count()); }
    TransitionManager& GetTransitions() { return transitions_; }
    // The state drew the last frame (false when nothing was drawn or the draw failed).
    bool DrewLastFrame() const { return drew_frame_; }

    // Shut-down: the current state's Exit, then every state deleted and the line of kept scripts,
    // the pending switch, the transitions and the focus time cleared; the scripts refused past
    // the line's bounds told with their count.
    void Shutdown();

private:
    void RenderGuard();
    // While a transition's out-half runs, the state it leads to loads ahead (GameState::LoadAhead).
    void LoadAheadOfSwitch();
    // Moves the line's clock on by dt and runs the scripts due by then, in order, within the
    // frame's share; true when one ran.
    bool RunDueScripts(float dt);

    camera::FbCamera* camera_ = nullptr;
    FlowHost* host_ = nullptr;
    GameState* current_ = nullptr;
    GameState* previous_ = nullptr;
    GameState* pending_ = nullptr;
    float pending_delay_ = 0.0f;
    TransitionManager transitions_;
    double focus_time_ = 0.0;
    bool switch_held_ = false;  // the last frame ran scripts and left the pending switch
    num::OwningNamedSet<GameState> states_{true};
    bool drew_frame_ = false;
};

// The Lua API: class "GameFlowManager" (IsActive) and the globals SetTransitionEffect,
// DelayScript, GetLastState, GetCurrentState, JumpState, GoState and AddGameScreen.
void RegisterGameFlowLua(lua_State* L);

// The state registered under `name` when it is of that class; null otherwise.
template <class State>
State* FindState(const std::string& name) {
    return dynamic_cast<State*>(GameFlowManager::GetInstance()->GetState(name));
}

}  // namespace gameflow
