#include "gameflow/game_flow_manager.h"

#include "core/data_limits.h"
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

const char* DelayedSourceName(GameFlowManager::ScriptSource source) {
    return source == GameFlowManager::ScriptSource::kEngine ? "the engine" : "scripts";
}

// What the delayed scripts of one frame may take together, each source its own share: at most
// limits::kDelayedScriptsPerFrame runs; the scripts' own also within the frame's share of kept
// scripts (console::Console::RunKept). This is the one place that decides whether another due
// script runs in this frame; each run's own work is bounded by its budget.
class FrameScriptShare {
public:
    using Source = GameFlowManager::ScriptSource;
    bool Allows(Source source) const {
        if (runs_[int(source)] >= limits::kDelayedScriptsPerFrame) return false;
        return source == Source::kEngine || GetConsole().KeptShareLeft();
    }
    bool AllowsAny() const { return Allows(Source::kEngine) || Allows(Source::kScripts); }
    void Ran(Source source) { ++runs_[int(source)]; }

private:
    long long runs_[2] = {};
};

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

GameFlowManager::~GameFlowManager() { delayed_.clear(); }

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
        return Queue(script::Keep(script, script::KeptOrigin(", delayed")), delay, source);
    return Queue(script::KeptScript{script, "the engine, delayed", nullptr}, delay, source);
}

bool GameFlowManager::DelayScript(script::KeptScript kept, float delay) {
    return Queue(std::move(kept), delay, ScriptSource::kScripts);
}

bool GameFlowManager::Queue(script::KeptScript kept, float delay, ScriptSource source) {
    QueueShare& share = ShareOf(source);
    const long long bytes = (long long)kept.code.size();
    if (share.scripts >= limits::kDelayedScripts ||
        bytes > limits::kDelayedScriptBytes - share.bytes) {
        if (share.refused++ == 0)
            VT_LOG(MSG_ERROR,
                   "Delayed script \""
                       << Log::Quote(kept.code) << "\" not queued: the queue's share for "
                       << DelayedSourceName(source) << " is full (" << limits::kDelayedScripts
                       << " scripts or " << limits::kDelayedScriptBytes
                       << " bytes of text); later ones past it are counted");
        return false;
    }
    // Due in a later frame at the soonest: a script that queues itself runs once a frame.
    const double wait = delay > 0.0f ? double(delay) : 0.0;  // NaN and below 0: at once
    delayed_.emplace(DelayedKey{queue_clock_ + wait, queued_++},
                     DelayedScript{std::move(kept), source});
    ++share.scripts;
    share.bytes += bytes;
    return true;
}

long long GameFlowManager::GetDelayedScriptCount(ScriptSource source) const {
    return shares_[int(source)].scripts;
}

long long GameFlowManager::GetDelayedScriptBytes(ScriptSource source) const {
    return shares_[int(source)].bytes;
}

long long GameFlowManager::GetRefusedScriptCount(ScriptSource source) const {
    return shares_[int(source)].refused;
}

void GameFlowManager::StartTransition(const std::string& kind, const std::string& target,
                                      const std::string& end_script,
                                      TransitionCallback end_callback) {
    transitions_.StartTransition(kind, target, end_script, std::move(end_callback));
}

void GameFlowManager::EnterState(GameState* state) {
    // The data a screen's switch runs (its files, its enter and exit scripts) shares one budget.
    const script::DataRunScope switching;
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
    delayed_.clear();
    for (ScriptSource source : {ScriptSource::kEngine, ScriptSource::kScripts}) {
        QueueShare& share = ShareOf(source);
        if (share.refused > 1)
            VT_LOG(MSG_ERROR, "Delayed scripts not queued, the queue's share for "
                                  << DelayedSourceName(source) << " being full: " << share.refused
                                  << " in all");
        share = QueueShare();
    }
    queue_clock_ = 0.0;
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
    // The kept scripts' share of this frame starts afresh; those waiting for it run first.
    GetConsole().NewFrame();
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
    const script::DataRunScope loading;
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

bool GameFlowManager::RunDueScripts(float dt) {
    queue_clock_ += double(dt);
    const double now = queue_clock_;
    FrameScriptShare share;
    bool ran = false;
    // Due means strictly before now: a delay of 0 waits for a frame with a step. What the scripts
    // queue falls due at `now` or later, behind every script due now.
    auto at = delayed_.begin();
    while (at != delayed_.end() && at->first.due < now && share.AllowsAny()) {
        const ScriptSource source = at->second.source;
        if (!share.Allows(source)) {
            ++at;  // waits for the next frame; the other source's due scripts may still run
            continue;
        }
        // Taken out before it runs: the script may queue more.
        const DelayedKey key = at->first;
        script::KeptScript kept = std::move(at->second.kept);
        delayed_.erase(at);
        QueueShare& queued = ShareOf(source);
        --queued.scripts;
        queued.bytes -= (long long)kept.code.size();
        ran = true;
        console::Console& console = GetConsole();
        if (console.GetState() && !kept.Empty()) {
            if (source == ScriptSource::kScripts)
                console.RunKept(std::move(kept));
            else
                console.Do(kept.code, kept.origin);
        }
        share.Ran(source);
        at = delayed_.upper_bound(key);
    }
    return ran;
}

}  // namespace gameflow
