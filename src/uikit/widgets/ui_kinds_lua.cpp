// Lua classes of the widget kinds of this library: "ProgressWidget", "SliderWidget" (the check
// box and the horizontal slider share the name; each object keeps its own class's methods, and
// the global names the slider class) and "VerSliderWidget".
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#ifndef LUABIND_USE_CXX11
#define LUABIND_USE_CXX11
#endif
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include "uikit/ui_lua.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {
namespace {

void SetProgress(UIProgress& w, float v) { w.SetProgress(v); }
float GetProgress(UIProgress& w) { return w.GetProgress(); }
void SetFullImage(UIProgress& w, const std::string& image) { w.SetFullImage(image); }
void SetEmptyImage(UIProgress& w, const std::string& image) { w.SetEmptyImage(image); }
bool IsChecked(UICheckBox& w) { return w.IsChecked(); }
void SetChecked(UICheckBox& w, bool on) { w.SetChecked(on); }
// One function per class: the binding knows the registered classes only.
template <class S>
float GetSlider(S& w) {
    return w.GetSlider();
}
template <class S>
void SetSlider(S& w, float v) {
    w.SetSlider(v);
}
void SetSliderSize(UIVerSlider& w, const math::Vec2& size) { w.SetSliderSize(size); }

}  // namespace

void RegisterKindsLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIProgress, UIWidget>("ProgressWidget")
                  .def("SetProgress", &SetProgress)
                  .def("GetProgress", &GetProgress)
                  .def("SetFullImage", &SetFullImage)
                  .def("SetEmptyImage", &SetEmptyImage)];
    module(L)[class_<UICheckBox, UIWidget>("SliderWidget")
                  .def("IsChecked", &IsChecked)
                  .def("SetChecked", &SetChecked)];
    module(L)[class_<UISlider, UIWidget>("SliderWidget")
                  .def("GetSlider", &GetSlider<UISlider>)
                  .def("SetSlider", &SetSlider<UISlider>)];
    module(L)[class_<UIVerSlider, UIWidget>("VerSliderWidget")
                  .def("GetSlider", &GetSlider<UIVerSlider>)
                  .def("SetSlider", &SetSlider<UIVerSlider>)
                  .def("SetSliderSize", &SetSliderSize)];
}

}  // namespace ui
