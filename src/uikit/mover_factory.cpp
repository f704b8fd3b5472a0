#include "uikit/mover_factory.h"

#include <map>

#include "platform/win32/win32_text.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_widget.h"

namespace ui {

namespace {

std::map<std::string, PartMoverCreator>& Creators() {
    static std::map<std::string, PartMoverCreator> creators;
    return creators;
}

}  // namespace

void RegisterMoverKind(const std::string& kind, PartMoverCreator creator) {
    if (creator) Creators()[win32::AsciiLower(kind)] = creator;
}

UIMover* CreateMover(const std::string& kind, UIWidget* widget, const PartMoverSpec& spec) {
    if (!widget) return nullptr;
    auto it = Creators().find(win32::AsciiLower(kind));
    return it != Creators().end() ? it->second(widget, spec) : nullptr;
}

// --- the widget's shortcuts (no end script) --------------------------------------------------

namespace {

UIMover* AddMade(UIWidget* widget, const char* kind, const PartMoverSpec& spec) {
    UIMover* mover = CreateMover(kind, widget, spec);
    if (mover) widget->AddMover(mover);
    return mover;
}

}  // namespace

UIMover* UIWidget::AddPartFade(float delay, float duration, float alpha_from, float alpha_to,
                               const std::string& file) {
    PartMoverSpec spec;
    spec.delay = delay;
    spec.duration = duration;
    spec.alpha_from = alpha_from;
    spec.alpha_to = alpha_to;
    spec.file = file;
    return AddMade(this, "UIPartFade", spec);
}

UIMover* UIWidget::AddPartZoom(float delay, float duration, bool zoom_in, const std::string& file) {
    PartMoverSpec spec;
    spec.delay = delay;
    spec.duration = duration;
    spec.zoom_in = zoom_in;
    spec.file = file;
    return AddMade(this, "UIPartZoom", spec);
}

UIMover* UIWidget::AddPartZoomAndHide(float delay, float duration, bool zoom_in,
                                      const std::string& file) {
    PartMoverSpec spec;
    spec.delay = delay;
    spec.duration = duration;
    spec.zoom_in = zoom_in;
    spec.hide_after = true;
    spec.file = file;
    return AddMade(this, "UIPartZoom", spec);
}

UIMover* UIWidget::AddPartScaleMove(float delay, float duration, const math::Vec2& point,
                                    bool zoom_in, const std::string& file) {
    PartMoverSpec spec;
    spec.delay = delay;
    spec.duration = duration;
    spec.point = point;
    spec.zoom_in = zoom_in;
    spec.file = file;
    return AddMade(this, "UIPartScaleMove", spec);
}

}  // namespace ui
