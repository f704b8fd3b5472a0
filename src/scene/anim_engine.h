// vfx::AnimationEngine: a per-frame list of short, self-contained animations ("actions"). The
// owner of a screen hands actions to the engine and calls its Update and Render once per frame;
// the engine updates them in layer order (lowest first, insertion order among equals), reports
// finished ones to their finish callback, deletes them and starts the follow-up actions they
// queued. vfx::AnimActionBase is the base of every action.
//
// An action lives from AddAction (or from being handed over as a follow-up) until the Update
// that finds it finished or killed; a killed action is deleted without reports and its
// follow-ups are discarded with it.
#pragma once

#include <cstddef>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"

namespace vfx {

class AnimationEngine;

class AnimActionBase {
public:
    enum Event { EVENT_START = 0, EVENT_FINISH = 1 };
    // Called with (event, action, user data); the result is ignored.
    using Callback = void (*)(int event, AnimActionBase* action, void* user);

    // A delay above 0 holds the action back (not updated, still drawn) until it has run out;
    // the start callback is told then. A delay of 0 or below never holds it back and sends no
    // start report.
    AnimActionBase(AnimationEngine* engine, float duration, float delay);
    // Unless killed, hands the follow-ups to the engine (appended in order); otherwise deletes
    // them.
    virtual ~AnimActionBase();
    AnimActionBase(const AnimActionBase&) = delete;
    AnimActionBase& operator=(const AnimActionBase&) = delete;

    // Base: ticks the duration and sets finished once the remaining time is below zero.
    virtual void Update(float dt);
    virtual void Render(const math::Vec2& offset, float scale);
    // Appends an action started when this one is deleted normally; owned until then.
    virtual void AddNext(AnimActionBase* action);

    const std::vector<AnimActionBase*>& GetNext() const { return next_; }
    // Engine bookkeeping of the delay: true once the action may be updated.
    bool IsStarted() const { return started_; }

    math::Counter duration;
    math::Counter delay;
    AnimationEngine* engine;
    int layer = 0;
    bool finished = false;
    bool killed = false;
    Callback start_callback = nullptr;
    void* start_user = nullptr;
    Callback finish_callback = nullptr;
    void* finish_user = nullptr;

private:
    friend class AnimationEngine;
    std::vector<AnimActionBase*> next_;
    bool started_;
};

class AnimationEngine {
public:
    // The process-wide engine, made empty on first use.
    static AnimationEngine* GetInstance();

    AnimationEngine() = default;
    // Kills and deletes every action: no finish report, no follow-ups.
    virtual ~AnimationEngine();
    AnimationEngine(const AnimationEngine&) = delete;
    AnimationEngine& operator=(const AnimationEngine&) = delete;

    // Appends the action; the engine owns it. Null is ignored.
    void AddAction(AnimActionBase* action);
    // Sorts by layer (stable), updates every action, then deletes the finished and killed ones
    // from the last to the first (finish callback and follow-ups for the finished ones).
    virtual void Update(float dt);
    // Every action in list order.
    virtual void Render(const math::Vec2& offset, float scale);
    // The actions whose layer lies in [lo, hi].
    virtual void RenderLayers(const math::Vec2& offset, float scale, int lo, int hi);
    // Marks every action killed; they get one more Update and are deleted by it silently.
    void KillAll();
    // Deletes every action now, silently (shut-down, before the renderer goes).
    void Clear();

    // Whether the list holds any action, killed ones included.
    bool HasActions() const { return !actions_.empty(); }
    // Whether an action not killed is in the list (minigame states wait for none): a killed
    // action stays listed until the next Update, which a screen that never updates the engine
    // does not run.
    bool HasRunningActions() const;
    size_t GetActionCount() const { return actions_.size(); }
    const std::vector<AnimActionBase*>& GetActions() const { return actions_; }

private:
    std::vector<AnimActionBase*> actions_;
};

}  // namespace vfx
