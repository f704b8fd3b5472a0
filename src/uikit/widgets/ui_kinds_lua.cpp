// Lua classes of the widget kinds of this library: "ProgressWidget", "SliderWidget" (the check
// box and the horizontal slider share the name; each object keeps its own class's methods, and
// the global names the slider class) and "VerSliderWidget".
#include "platform/luaplus/luabind_api.h"

#include "uikit/ui_lua.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {
namespace {

// One function per class: the binding knows the registered classes only.
template <class S>
float GetSlider(S& w) {
    return w.GetSlider();
}
template <class S>
void SetSlider(S& w, float v) {
    w.SetSlider(v);
}

}  // namespace

void RegisterKindsLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIProgress, UIWidget>("ProgressWidget")
                  .def("SetProgress", &UIProgress::SetProgress)
                  .def("GetProgress", &UIProgress::GetProgress)
                  .def("SetFullImage", &UIProgress::SetFullImage)
                  .def("SetEmptyImage", &UIProgress::SetEmptyImage)];
    module(L)[class_<UICheckBox, UIWidget>("SliderWidget")
                  .def("IsChecked", &UICheckBox::IsChecked)
                  .def("SetChecked", &UICheckBox::SetChecked)];
    module(L)[class_<UISlider, UIWidget>("SliderWidget")
                  .def("GetSlider", &GetSlider<UISlider>)
                  .def("SetSlider", &SetSlider<UISlider>)];
    module(L)[class_<UIVerSlider, UIWidget>("VerSliderWidget")
                  .def("GetSlider", &GetSlider<UIVerSlider>)
                  .def("SetSlider", &SetSlider<UIVerSlider>)
                  .def("SetSliderSize", &UIVerSlider::SetSliderSize)];
}

}  // namespace ui
