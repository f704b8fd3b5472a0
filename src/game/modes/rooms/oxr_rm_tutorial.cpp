#include "game/modes/rooms/oxr_rm_tutorial.h"

#include "core/log.h"

namespace oxr::rm_tutor {

namespace {

struct Tutor {
    std::string shown;
    math::Vec2 arrow;
};

Tutor& Get() {
    static Tutor tutor;
    return tutor;
}

}  // namespace

void Show(const std::string& key) {
    Get().shown = key;
    VT_LOG(MSG_COMMENT, "Tutorial (" << kSpeaker << "): " << key);
}

void SetArrow(float x, float y, int /*direction*/) { Get().arrow = math::Vec2(x, y); }

void Hide(bool /*now*/) {}

bool IsActive() { return false; }

void Update(float /*dt*/) {}

void Render() {}

const std::string& LastShown() { return Get().shown; }

math::Vec2 ArrowPoint() { return Get().arrow; }

}  // namespace oxr::rm_tutor
