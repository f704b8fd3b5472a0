/*
 * Keeps a table from lower-cased kind names to creator functions and makes particle movers through
 * it, so this code needs none of their classes. A widget shortcut fills a settings struct, AddMade
 * has CreateMover look up and call the creator, and a mover that was made is added to the widget
 * before its pointer is returned.
 */
#include "uikit/mover_factory.h"

#include <map>

#include "platform/win32/win32_text.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_widget.h"

namespace ui {

namespace {

// Built on the first call, so a registration made while other static objects are being constructed
// still finds a ready map.
std::map<std::string, PartMoverCreator>& Creators() {
    static std::map<std::string, PartMoverCreator> creators;
    return creators;
}

}  // namespace

void RegisterMoverKind(const std::string& kind, PartMoverCreator creator) {
    // A null creator is ignored and leaves an earlier registration in place. CreateMover relies on
    // this when it calls the stored pointer without testing it.
    if (creator) Creators()[win32::AsciiLower(kind)] = creator;
}

UIMover* CreateMover(const std::string& kind, UIWidget* widget,
                     const ParticleMoverSettings& settings) {
    if (!widget) return nullptr;
    auto it = Creators().find(win32::AsciiLower(kind));
    return it != Creators().end() ? it->second(widget, settings) : nullptr;
}

// --- the widget's shortcuts (no end script) --------------------------------------------------

namespace {

UIMover* AddMade(UIWidget* widget, const char* kind, const ParticleMoverSettings& settings) {
    UIMover* mover = CreateMover(kind, widget, settings);
    if (mover) widget->AddMover(mover);
    return mover;
}

}  // namespace

UIMover* UIWidget::AddPartFade(float delay, float duration, float alpha_from, float alpha_to,
                               const std::string& file) {
    ParticleMoverSettings settings;
    settings.delay = delay;
    settings.duration = duration;
    settings.alpha_from = alpha_from;
    settings.alpha_to = alpha_to;
    settings.file = file;
    return AddMade(this, "UIPartFade", settings);
}

UIMover* UIWidget::AddPartZoom(float delay, float duration, bool zoom_in, const std::string& file) {
    ParticleMoverSettings settings;
    settings.delay = delay;
    settings.duration = duration;
    settings.zoom_in = zoom_in;
    settings.file = file;
    return AddMade(this, "UIPartZoom", settings);
}

UIMover* UIWidget::AddPartZoomAndHide(float delay, float duration, bool zoom_in,
                                      const std::string& file) {
    ParticleMoverSettings settings;
    settings.delay = delay;
    settings.duration = duration;
    settings.zoom_in = zoom_in;
    // The one setting that differs from AddPartZoom: both ask for the same kind, so one
    // registration serves both.
    settings.hide_after = true;
    settings.file = file;
    return AddMade(this, "UIPartZoom", settings);
}

UIMover* UIWidget::AddPartScaleMove(float delay, float duration, const math::Vec2& point,
                                    bool zoom_in, const std::string& file) {
    ParticleMoverSettings settings;
    settings.delay = delay;
    settings.duration = duration;
    settings.point = point;
    settings.zoom_in = zoom_in;
    settings.file = file;
    return AddMade(this, "UIPartScaleMove", settings);
}

}  // namespace ui
