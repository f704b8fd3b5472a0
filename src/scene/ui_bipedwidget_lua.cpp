// Lua class "BipedWidget" (objects from Widget:GetBipedWidgetByName).
#include "platform/luaplus/luabind_api.h"

#include "scene/ui_bipedwidget.h"

namespace ui {
namespace lua {

// Free functions that take the widget as their first parameter: luabind binds them as methods, so
// w:GetBipedScale() passes w there. The offset comes back by value; changing it in Lua moves
// nothing until SetBipedOffset is called.
math::Vec2 GetBipedOffset(UIBipedWidget& w) { return w.GetBipedOffset(); }
void SetBipedOffset(UIBipedWidget& w, const math::Vec2& v) { w.SetBipedOffset(v); }
float GetBipedScale(UIBipedWidget& w) { return w.GetBipedScale(); }
// Zero or less is accepted and makes the next Layout derive the scale from the bounds.
void SetBipedScale(UIBipedWidget& w, float s) { w.SetBipedScale(s); }
bool GetIsCentered(UIBipedWidget& w) { return w.GetIsCentered(); }
void SetIsCentered(UIBipedWidget& w, bool on) { w.SetIsCentered(on); }
bool GetBipedHidden(UIBipedWidget& w) { return w.GetBipedHidden(); }
void SetBipedHidden(UIBipedWidget& w, bool on) { w.SetBipedHidden(on); }
bool GetBipedPaused(UIBipedWidget& w) { return w.GetBipedPaused(); }
void SetBipedPaused(UIBipedWidget& w, bool on) { w.SetBipedPaused(on); }

}  // namespace lua

// UIWidget has to be registered on the same state first, since luabind looks up the base when it
// registers a derived class.
void UIBipedWidget::RegisterLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIBipedWidget, UIWidget>("BipedWidget")
                  .def("GetBipedOffset", &lua::GetBipedOffset)
                  .def("SetBipedOffset", &lua::SetBipedOffset)
                  .def("GetBipedScale", &lua::GetBipedScale)
                  .def("SetBipedScale", &lua::SetBipedScale)
                  .def("GetIsCentered", &lua::GetIsCentered)
                  .def("SetIsCentered", &lua::SetIsCentered)
                  .def("GetBipedHidden", &lua::GetBipedHidden)
                  .def("SetBipedHidden", &lua::SetBipedHidden)
                  .def("GetBipedPaused", &lua::GetBipedPaused)
                  .def("SetBipedPaused", &lua::SetBipedPaused)];
}

}  // namespace ui
