// The mover functions of Lua (AddUIMove, AddUIPan, ...) and the empty class "UIMover". Each
// appends a mover to the widget's chain; a nil widget makes nothing.
#include "platform/luaplus/luabind_api.h"

#include "core/log.h"
#include "uikit/mover_factory.h"
#include "uikit/ui_lua.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace ui {
namespace {

// range carries two points in one argument: (x, y) is passed first and (z, w) second, so (0, 0, 1,
// 0.5) gives the points (0, 0) and (1, 0.5).
void AddUIMove(UIWidget* w, float delay, float duration, const math::Vec4& range,
               const std::string& script) {
    if (w)
        w->AddMover(new UIMove(w, delay, duration, math::Vec2(range.x, range.y),
                               math::Vec2(range.z, range.w), script));
}

void AddUIPan(UIWidget* w, float delay, float duration, const math::Vec2& to,
              const std::string& script) {
    if (w) w->AddMover(new UIPan(w, delay, duration, to, script));
}

void AddUISine(UIWidget* w, const math::Vec3& x, const math::Vec3& y) {
    if (w) w->AddMover(new UISine(w, x, y));
}

void AddUIXFade(UIWidget* w, float delay, float duration, const math::Vec2& alpha,
                const std::string& script) {
    if (w) w->AddMover(new UIXFade(w, delay, duration, alpha.x, alpha.y, script));
}

// A mover data made through a binding that bounds them holds its count while it lives, and
// what it holds (an effect's particles) on what data holds in all: past that bound it is not
// made.
void AddMade(UIWidget* w, UIMover* mover) {
    luaplus::DataMade made = luaplus::DataMade::Take();
    // Only a count that is held is charged with the mover's bytes. When Held() is false the check
    // is skipped and the mover is added like those of the functions that call AddMover directly.
    if (made.Held() && !made.Hold(mover->HeldBytes())) {
        VT_LOG(MSG_ERROR, "A mover of widget " << Log::Quote(w->GetName())
                                               << " is not made: what data holds, all runs "
                                                  "together, is at its bound");
        // The mover has not reached AddMover, so the widget's chain has no pointer to it and this
        // function is the one that has to free it.
        delete mover;
        return;
    }
    // The count moves into the mover before the mover joins the chain, so it lasts as long as the
    // mover and does not end with this function.
    mover->Hold(std::move(made));
    w->AddMover(mover);
}

void MoveProgress(UIWidget* w, float duration, float from, float to, const std::string& script) {
    // Any other kind of widget is ignored without a log line. The cast that follows is still
    // needed, since UIMoveProgress takes the progress type and not the base.
    if (!w || w->GetTypeId() != WIDGET_PROGRESS) return;
    if (UIProgress* progress = dynamic_cast<UIProgress*>(w))
        AddMade(w, new UIMoveProgress(progress, duration, from, to, script));
}

void SetImage(UIWidget* w, float delay, const std::string& image, const std::string& script) {
    if (w) w->AddMover(new UISetImage(w, delay, image, script));
}

void AddUIScript(UIWidget* w, const std::string& script) {
    if (w) w->AddMover(new UIScript(w, script));
}

void AddUIHide(UIWidget* w) {
    if (w) w->AddMover(new UIHide(w));
}

void AddNumCounter(UIWidget* w, const math::Vec2& timing, int from, int to,
                   const std::string& script) {
    // The widget is tested here because AddMade uses it without a test of its own.
    if (w) AddMade(w, new UINumCounter(w, timing.x, timing.y, from, to, script));
}

void AddUIDelayScript(UIWidget* w, float time, const std::string& script) {
    if (w) w->AddMover(new UIDelayScript(w, time, script));
}

// The particle kinds come from the mover factory (made by the particle layer).
void AddPartMover(UIWidget* w, const char* kind, const ParticleMoverSettings& settings) {
    // A null from the factory ends the call quietly: nothing is charged, added or logged.
    if (UIMover* mover = CreateMover(kind, w, settings)) AddMade(w, mover);
}

void AddUIPartFade(UIWidget* w, const math::Vec2& timing, const math::Vec2& alpha,
                   const std::string& file, const std::string& script) {
    // timing packs two values: (0.5, 2) gives a delay of 0.5 and a duration of 2. Fields not set
    // here, such as zoom_in, keep the defaults of ParticleMoverSettings.
    ParticleMoverSettings settings;
    settings.delay = timing.x;
    settings.duration = timing.y;
    settings.alpha_from = alpha.x;
    settings.alpha_to = alpha.y;
    settings.file = file;
    settings.end_script = script;
    AddPartMover(w, "UIPartFade", settings);
}

void AddUIPartZoom(UIWidget* w, const math::Vec2& timing, bool zoom_in, const std::string& file,
                   const std::string& script) {
    // The alpha fields are left at their defaults, as this kind is given only a direction.
    ParticleMoverSettings settings;
    settings.delay = timing.x;
    settings.duration = timing.y;
    settings.zoom_in = zoom_in;
    settings.file = file;
    settings.end_script = script;
    AddPartMover(w, "UIPartZoom", settings);
}

}  // namespace

void RegisterMoverLua(lua_State* L) {
    using namespace luabind;
    // Two functions have Lua names that differ from the C++ ones: MoveProgress is UIMoveProgress
    // and SetImage is UISetImage. Scripts see only the strings, so those must stay when a C++
    // function is renamed.
    module(L)[class_<UIMover>("UIMover"), def("AddUIMove", &AddUIMove), def("AddUIPan", &AddUIPan),
              def("AddUISine", &AddUISine), def("AddUIXFade", &AddUIXFade),
              def("UIMoveProgress", &MoveProgress), def("UISetImage", &SetImage),
              def("AddUIScript", &AddUIScript), def("AddUIHide", &AddUIHide),
              def("AddNumCounter", &AddNumCounter), def("AddUIDelayScript", &AddUIDelayScript),
              def("AddUIPartFade", &AddUIPartFade), def("AddUIPartZoom", &AddUIPartZoom)];
}

}  // namespace ui
