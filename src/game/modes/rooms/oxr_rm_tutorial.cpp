/*
 * Queues tutorial texts in front of the single OXRTutorial box, so that one is up at a time. Show
 * either puts a text up at once or leaves it waiting; Done and Withdraw take it out of the queue
 * or off the screen. Update must run regularly, since it alone notices that the box has closed and
 * brings up the next text. All functions share one Tutor record, which Reset prepares for a new
 * visit.
 */
#include "game/modes/rooms/oxr_rm_tutorial.h"

#include <algorithm>
#include <deque>
#include <set>

#include "core/log.h"
#include "game/services/oxr_tutorial.h"

namespace oxr::rm_tutor {

namespace {

struct Text {
    std::string key;
    bool until_done = false;
    bool has_arrow = false;
    math::Vec2 arrow;
    int direction = 0;
};

struct Tutor {
    // Last new key accepted by Show, even if its text is still waiting; Reset leaves it as it is.
    std::string asked;
    math::Vec2 arrow;
    int direction = 0;
    bool arrow_pending = false;
    std::deque<Text> waiting;
    Text current;
    bool showing = false;
    bool done_pending = false;  // its step was done while it slid in
    bool follow_up = false;     // a step was just done: the next text asked for is its sequel
    float time_up = 0.0f;
    std::set<std::string> seen;
    std::vector<std::string> history;
};

Tutor& Get() {
    static Tutor tutor;
    return tutor;
}

// No tutorial instance counts as hidden, so the first text can go up before one exists.
bool BoxHidden() {
    const OXRTutorial* tutorial = OXRTutorial::FindInstance();
    return !tutorial || tutorial->GetBoxState() == OXRTutorial::kHidden;
}

void ShowNow(const Text& text) {
    Tutor& tutor = Get();
    VT_LOG(MSG_COMMENT, "Tutorial (" << OXRTutorial::kSpeaker << "): " << text.key);
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    tutorial.Init();
    // Clears whatever the box held at once, without a slide, before the new text starts.
    tutorial.Hide(true);
    tutorial.Show(OXRTutorial::kSpeaker, text.key);
    if (text.has_arrow) tutorial.SetArrow(text.arrow.x, text.arrow.y, text.direction);
    tutor.current = text;
    tutor.showing = true;
    tutor.done_pending = false;
    tutor.time_up = 0.0f;
    tutor.history.push_back(text.key);
}

// Takes `key` out of the waiting texts; true when it waited.
bool Unqueue(const std::string& key) {
    Tutor& tutor = Get();
    const size_t before = tutor.waiting.size();
    tutor.waiting.erase(std::remove_if(tutor.waiting.begin(), tutor.waiting.end(),
                                       [&](const Text& t) { return t.key == key; }),
                        tutor.waiting.end());
    return tutor.waiting.size() != before;
}

// The box of `key`, when it is up, slides out (once it has slid in).
bool TakeDown(const std::string& key) {
    // True means the key was the current text, not that the box is gone: `showing` stays set until
    // Update sees the box hidden, so nothing else starts during the slide.
    Tutor& tutor = Get();
    if (!tutor.showing || tutor.current.key != key) return false;
    OXRTutorial* tutorial = OXRTutorial::FindInstance();
    if (tutorial && tutorial->GetBoxState() == OXRTutorial::kSlidingIn)
        tutor.done_pending = true;
    else if (tutorial)
        tutorial->Hide(false);
    return true;
}

}  // namespace

void Reset() {
    Tutor& tutor = Get();
    tutor.waiting.clear();
    tutor.seen.clear();
    tutor.history.clear();
    tutor.showing = false;
    tutor.done_pending = false;
    tutor.follow_up = false;
    tutor.arrow_pending = false;
    tutor.current = Text();
}

void Show(const std::string& key, bool until_done) {
    Tutor& tutor = Get();
    Text text;
    text.key = key;
    text.until_done = until_done;
    text.has_arrow = tutor.arrow_pending;
    text.arrow = tutor.arrow;
    text.direction = tutor.direction;
    // The arrow is used up even when the key was seen before; otherwise a refused text would leave
    // its arrow to the next one.
    tutor.arrow_pending = false;
    if (!tutor.seen.insert(key).second) return;
    tutor.asked = key;
    const bool follow_up = tutor.follow_up;
    tutor.follow_up = false;
    // The box is tested besides `showing` because it may still be sliding out or be in use outside
    // this queue.
    if (!tutor.showing && tutor.waiting.empty() && BoxHidden())
        ShowNow(text);
    else if (follow_up)
        tutor.waiting.push_front(text);
    else
        tutor.waiting.push_back(text);
}

void Done(const std::string& key) {
    Tutor& tutor = Get();
    // Marking the key seen even if it was never asked for keeps a text from turning up after its
    // step is already done.
    tutor.seen.insert(key);
    Unqueue(key);
    if (TakeDown(key)) tutor.follow_up = true;
}

void Withdraw(const std::string& key) {
    // Just a text that was still waiting may be asked for again; one already on screen stays in
    // `seen`.
    if (Unqueue(key)) Get().seen.erase(key);
    TakeDown(key);
}

void SetArrow(float x, float y, int direction) {
    Tutor& tutor = Get();
    tutor.arrow = math::Vec2(x, y);
    tutor.direction = direction;
    tutor.arrow_pending = true;
}

void Hide(bool now) {
    Tutor& tutor = Get();
    tutor.arrow_pending = false;
    if (now) {
        // Dropped texts stay in `seen`, so Show refuses them until Reset. With `now` false the
        // queue is kept, and Update goes on with it once the box is hidden.
        tutor.waiting.clear();
        tutor.showing = false;
    }
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Hide(now);
}

bool IsActive() {
    const OXRTutorial* tutorial = OXRTutorial::FindInstance();
    if (!tutorial) return false;
    const int state = tutorial->GetBoxState();
    return state == OXRTutorial::kSlidingIn || state == OXRTutorial::kSlidingOut;
}

void Update(float dt) {
    Tutor& tutor = Get();
    tutor.follow_up = false;  // a sequel is asked for in the same step as its step is done
    OXRTutorial* tutorial = OXRTutorial::FindInstance();
    // The box moves first, so the state read below is this step's and a close is noticed without a
    // delay.
    if (tutorial) tutorial->Update(dt);
    if (tutor.showing) {
        tutor.time_up += dt;
        const int state = tutorial ? tutorial->GetBoxState() : OXRTutorial::kHidden;
        if (state == OXRTutorial::kHidden) {
            tutor.showing = false;  // closed, or its step done
        } else if (state == OXRTutorial::kShown &&
                   (tutor.done_pending || (!tutor.current.until_done &&
                                           tutor.time_up >= kReadTime && !tutor.waiting.empty()))) {
            tutor.done_pending = false;
            tutorial->Hide(false);
        }
    }
    // Runs in the same step that cleared `showing`, so the next text follows without a gap.
    if (!tutor.showing && !tutor.waiting.empty() && BoxHidden()) {
        // A copy, because pop_front destroys the element before ShowNow reads it.
        const Text next = tutor.waiting.front();
        tutor.waiting.pop_front();
        ShowNow(next);
    }
}

void Render() {
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Render();
}

const std::string& LastShown() { return Get().asked; }

const std::string& Current() {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::string none;
    return Get().showing ? Get().current.key : none;
}

const std::vector<std::string>& History() { return Get().history; }

math::Vec2 ArrowPoint() { return Get().arrow; }

}  // namespace oxr::rm_tutor
