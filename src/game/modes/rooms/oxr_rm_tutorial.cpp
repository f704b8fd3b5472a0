#include "game/modes/rooms/oxr_rm_tutorial.h"

#include "core/log.h"
#include "game/services/oxr_tutorial.h"

namespace oxr::rm_tutor {

namespace {

struct Tutor {
    std::string shown;
    math::Vec2 arrow;
    int direction = 0;
    bool arrow_pending = false;
};

Tutor& Get() {
    static Tutor tutor;
    return tutor;
}

}  // namespace

void Show(const std::string& key) {
    Tutor& tutor = Get();
    tutor.shown = key;
    VT_LOG(MSG_COMMENT, "Tutorial (" << OXRTutorial::kSpeaker << "): " << key);
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    tutorial.Init();
    tutorial.Hide(true);
    tutorial.Show(OXRTutorial::kSpeaker, key);
    if (tutor.arrow_pending) tutorial.SetArrow(tutor.arrow.x, tutor.arrow.y, tutor.direction);
    tutor.arrow_pending = false;
}

void SetArrow(float x, float y, int direction) {
    Tutor& tutor = Get();
    tutor.arrow = math::Vec2(x, y);
    tutor.direction = direction;
    tutor.arrow_pending = true;
}

void Hide(bool now) {
    Get().arrow_pending = false;
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Hide(now);
}

bool IsActive() {
    const OXRTutorial* tutorial = OXRTutorial::FindInstance();
    if (!tutorial) return false;
    const int state = tutorial->GetBoxState();
    return state == OXRTutorial::kSlidingIn || state == OXRTutorial::kSlidingOut;
}

void Update(float dt) {
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Update(dt);
}

void Render() {
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Render();
}

const std::string& LastShown() { return Get().shown; }

math::Vec2 ArrowPoint() { return Get().arrow; }

}  // namespace oxr::rm_tutor
