/*
 * Runs a list of timed actions, which the engine owns from AddAction until it deletes them. Update
 * sorts them by layer, steps them in a first pass and deletes the finished and killed ones in a
 * second. Follow-ups reach the list through the destructor of the action that held them, which
 * calls back into AddAction, so the list can grow during either pass.
 */
#include "scene/anim_engine.h"

#include <algorithm>

namespace vfx {

// --- actions ------------------------------------------------------------------------------

AnimActionBase::AnimActionBase(AnimationEngine* engine_, float duration_, float delay_)
    : duration(duration_), delay(delay_), engine(engine_), started_(!(delay_ > 0.0f)) {}

AnimActionBase::~AnimActionBase() {
    std::vector<AnimActionBase*> next;
    next.swap(next_);
    for (AnimActionBase* a : next) {
        if (!killed && engine)
            engine->AddAction(a);
        else
            delete a;
    }
}

// An override that does not call this must set finished itself, or the action stays in the list
// until it is killed. A remaining time of exactly 0 does not finish it yet.
void AnimActionBase::Update(float dt) {
    duration.Step(dt);
    if (duration.remaining < 0.0f) finished = true;
}

void AnimActionBase::Render(const math::Vec2&, float) {}

void AnimActionBase::AddNext(AnimActionBase* action) {
    if (action) next_.push_back(action);
}

// --- engine -------------------------------------------------------------------------------

AnimationEngine* AnimationEngine::GetInstance() {
    static AnimationEngine engine;
    return &engine;
}

AnimationEngine::~AnimationEngine() { Clear(); }

// Add an action only once: duplicates are not looked for, and each list entry is deleted in its
// turn.
void AnimationEngine::AddAction(AnimActionBase* action) {
    if (action) actions_.push_back(action);
}

void AnimationEngine::Update(float dt) {
    if (!actions_.empty())
        std::stable_sort(
            actions_.begin(), actions_.end(),
            [](const AnimActionBase* a, const AnimActionBase* b) { return a->layer < b->layer; });
    // By index: an action's Update may append actions, which this pass visits too.
    for (size_t i = 0; i < actions_.size(); ++i) {
        AnimActionBase* a = actions_[i];
        if (!a->started_) {
            a->delay.Step(dt);
            // When the delay has run out, the action falls through and gets its first Update in
            // this same pass, with the full dt.
            if (a->delay.remaining > 0.0f) continue;
            a->started_ = true;
            if (a->start_callback) a->start_callback(AnimActionBase::EVENT_START, a, a->start_user);
        }
        if (!a->finished) a->Update(dt);
    }
    // From the last down: follow-ups appended by a destructor land above the current index
    // and are first updated by the next Update.
    for (size_t i = actions_.size(); i-- > 0;) {
        AnimActionBase* a = actions_[i];
        if (a->killed) {
            delete a;
        } else if (a->finished) {
            // Called while the action still exists, so the callback can still add follow-ups with
            // AddNext; the destructor then hands them on.
            if (a->finish_callback)
                a->finish_callback(AnimActionBase::EVENT_FINISH, a, a->finish_user);
            delete a;
        } else {
            continue;
        }
        // Erased by index, because a follow-up appended by the delete may have moved the vector's
        // storage. With A, B, C listed and B finished with follow-up D, the list becomes A, B, C,
        // D and then A, C, D.
        actions_.erase(actions_.begin() + std::ptrdiff_t(i));
    }
}

void AnimationEngine::Render(const math::Vec2& offset, float scale) {
    for (size_t i = 0; i < actions_.size(); ++i) actions_[i]->Render(offset, scale);
}

void AnimationEngine::RenderLayers(const math::Vec2& offset, float scale, int lo, int hi) {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i]->layer >= lo && actions_[i]->layer <= hi)
            actions_[i]->Render(offset, scale);
}

// Only sets flags, so callbacks may call it while Update walks the list.
void AnimationEngine::KillAll() {
    for (AnimActionBase* a : actions_) a->killed = true;
}

bool AnimationEngine::HasRunningActions() const {
    for (const AnimActionBase* a : actions_)
        if (!a->killed) return true;
    return false;
}

void AnimationEngine::Clear() {
    // The list is swapped out so that destructors calling AddAction cannot disturb the loop.
    std::vector<AnimActionBase*> actions;
    actions.swap(actions_);
    for (AnimActionBase* a : actions) {
        a->killed = true;
        delete a;
    }
}

}  // namespace vfx
