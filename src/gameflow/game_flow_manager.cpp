#include "gameflow/game_flow_manager.h"

#include "core/frame_timer.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/profiler.h"
#include "core/scripthelper.h"
#include "core/system_error.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"

namespace gameflow {

namespace {

console::KeptLine& Line() { return GetConsole().Kept(); }

}  // namespace

GameFlowManager* GameFlowManager::GetInstance() {
    static GameFlowManager instance;
    return &instance;
}

GameFlowManager::GameFlowManager() {
    // Built first, the UI manager and the input managers outlive this one and the states it
    // owns (a state leaves them as it goes).
    GetUIMan();
    input::MouseManager::GetInstance();
    input::KeyboardManager::GetInstance();
}

GameFlowManager::~GameFlowManager() = default;

// --- states ---------------------------------------------------------------------------------

GameState* GameFlowManager::AddState(const std::string& name, GameState* state) {
    std::unique_ptr<GameState> owned(state);
    if (!state) return nullptr;
    if (states_.Has(name)) {
        VT_LOG(MSG_ERROR, "Duplicating the same game name into the game flow manager: " << name);
        return nullptr;
    }
    state->SetName(name);
    states_.Add(name, std::move(owned));
    return state;
}

GameState* GameFlowManager::GetState(const std::string& name) const { return states_.Find(name); }

void GameFlowManager::GoState(const std::string& name, float delay) {
    GameState* state = states_.Find(name);
    if (!state) {
        VT_LOG(MSG_FATAL, "Unable to go to state " << name);
        return;
    }
    pending_ = state;
    pending_delay_ = delay;
}

bool GameFlowManager::DelayScript(const std::string& script, float delay, ScriptSource source) {
    if (source == ScriptSource::kScripts)
        return Line().Delay(script::Keep(script, script::KeptOrigin(", delayed")), delay, source);
    return Line().Delay(script::KeptScript{script, "the engine, delayed", nullptr}, delay, source);
}

bool GameFlowManager::DelayScript(script::KeptScript kept, float delay) {
    return Line().Delay(std::move(kept), delay, ScriptSource::kScripts);
}

size_t GameFlowManager::GetDelayedScriptCount() const { return Line().Count(); }

long long GameFlowManager::GetDelayedScriptCount(ScriptSource source) const {
    return Line().Count(source);
}

long long GameFlowManager::GetDelayedScriptBytes(ScriptSource source) const {
    return Line().Bytes(source);
}

long long GameFlowManager::GetRefusedScriptCount(ScriptSource source) const {
    return Line().Refused(source);
}

void GameFlowManager::StartTransition(const std::string& kind, const std::string& target,
                                      const std::string& end_script,
                                      TransitionCallback end_callback) {
    transitions_.StartTransition(kind, target, end_script, std::move(end_callback));
}

void GameFlowManager::EnterState(GameState* state) {
    // The data a screen's switch runs (its files, its enter and exit scripts) shares one budget.
    const script::LoadingScope switching;
    if (current_) current_->Exit();
    previous_ = current_;
    current_ = state;
    pending_ = nullptr;
    if (state) {
        state->Prepare();
        state->Enter();
    }
    // The time spent switching is not a frame's step.
    FrameTimer& timer = FrameTimer::GetInstance();
    timer.Update();
    timer.Update();
}

const std::string& GameFlowManager::GetCurrentStateName() const {
    static const std::string unknown = "unknown";
    return current_ ? current_->GetName() : unknown;
}

const std::string& GameFlowManager::GetLastStateName() const {
    static const std::string unknown = "unknown";
    return previous_ ? previous_->GetName() : unknown;
}

bool GameFlowManager::IsActive() const {
    const double since_focus = FrameTimer::GetInstance().GetTotalTime() - focus_time_;
    return since_focus > double(kFocusPause) && !(host_ && host_->IsWindowInactive());
}

void GameFlowManager::OnNavigate(int dx, int dy, int action) {
    if (current_ && !transitions_.IsRunning()) current_->OnNavigate(dx, dy, action);
}

void GameFlowManager::OnFocusGained() {
    if (current_) current_->OnFocusGained();
}

void GameFlowManager::OnFocusLost() {
    if (current_) current_->OnFocusLost();
}

void GameFlowManager::Shutdown() {
    if (current_) current_->Exit();
    current_ = previous_ = pending_ = nullptr;
    pending_delay_ = 0.0f;
    Line().Clear();
    switch_held_ = false;
    transitions_.Clear();
    states_.DeleteAll();
    focus_time_ = 0.0;
    drew_frame_ = false;
}

// --- frame ----------------------------------------------------------------------------------

void GameFlowManager::Update() { UpdateWithStep(FrameTimer::GetInstance().GetFrameTime()); }

void GameFlowManager::UpdateWithStep(float dt) {
    const bool paused = !IsActive();
    drew_frame_ = false;
    if (current_) {
        SystemError::GetInstance().CheckPending();
        UIPopupManager::GetInstance()->Update();
        {
            util::ProfileSample sample("GameLoop");
            if (transitions_.IsRunning()) {
                if (!paused) {
                    transitions_.Update(dt);
                    // The end of the out-half may have made a new state pending: the current
                    // state is still the old one until the switch below.
                    if (current_) current_->UpdateInTransition(dt);
                    LoadAheadOfSwitch();
                }
                GetUIMan()->Update(dt);
            } else {
                if (!paused) current_->Update(dt);
                input::KeyboardManager::GetInstance().Update();
                input::MouseManager::GetInstance().Update(dt);
            }
        }
        if (host_) {
            util::ProfileSample sample("Render");
            transitions_.BeginFrame();
            // A state that sent the player on from its Enter was never activated: it opens no
            // frame, and a transition drawn without one would have every draw refused.
            const bool drawing = current_->IsActive();
            RenderGuard();
            // A UI state draws the transition before it presents; drawn again here, after
            // Present, every draw would be refused.
            if (drawing && !transitions_.DrewThisFrame()) transitions_.Render();
        }
        // A frame that ran delayed scripts leaves a pending switch to the next frame, but never
        // two frames in a row: scripts due in every frame (one that queues itself) cannot keep
        // the game in its state.
        const bool ran = RunDueScripts(dt);
        if (ran && pending_ && !switch_held_) {
            switch_held_ = true;
            return;
        }
        switch_held_ = false;
    }
    if (pending_) {
        pending_delay_ -= dt;
        if (pending_delay_ < 0.0f) EnterState(pending_);
    }
    if (audio::Audio* sound = ui::GetSoundBackEnd()) sound->Update(dt);
}

void GameFlowManager::LoadAheadOfSwitch() {
    if (!transitions_.GetOutHalf()) return;
    GameState* next = states_.Find(transitions_.GetTargetState());
    if (!next || next == current_) return;
    const script::LoadingScope loading;
    next->LoadAhead();
}

void GameFlowManager::RenderGuard() {
    if (!current_ || !current_->IsActive()) return;
    if (current_->Render()) {
        drew_frame_ = true;
        return;
    }
    // The device is lost: wait, then reset it unless the window cannot take it now.
    host_->Sleep(kLostFrameSleep);
    if (host_->IsWindowInactive()) return;
    if (host_->IsWindowFullscreen() && (!host_->WindowHasFocus() || host_->IsAltKeyDown())) return;
    host_->ResetDevice();
}

bool GameFlowManager::RunDueScripts(float dt) { return Line().RunDue(dt); }

}  // namespace gameflow
