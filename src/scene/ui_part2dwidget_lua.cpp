// Lua class "Part2DWidget" (objects from Widget:GetPartWidgetByName); registering it also
// registers the particle system's classes.
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/track_live_objects.h"

#include "scene/ui_part2dwidget.h"

namespace ui {
namespace lua {

void SetPartFile(UIPart2DWidget& w, const std::string& path) { w.SetPartFile(path); }
void SavePartFile(UIPart2DWidget& w, const std::string& path) { w.SavePartFile(path); }
bool IsPaused(UIPart2DWidget& w) { return w.IsPaused(); }
void SetPaused(UIPart2DWidget& w, bool on) { w.SetPaused(on); }
// A handle: the system goes when the widget's effect changes or the widget goes.
luaplus::Held<part2d::Part2D> GetPartsys(UIPart2DWidget& w) {
    return luaplus::Held<part2d::Part2D>::Of(w.GetPartsys());
}
void TriggerParticles(UIPart2DWidget& w, int count) { w.TriggerParticles(count); }
void ClearParticles(UIPart2DWidget& w) { w.ClearParticles(); }

}  // namespace lua

void UIPart2DWidget::RegisterLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIPart2DWidget, UIWidget>("Part2DWidget")
                  .def("SetPartFile", &lua::SetPartFile)
                  .def("SavePartFile", &lua::SavePartFile)
                  .def("IsPaused", &lua::IsPaused)
                  .def("SetPaused", &lua::SetPaused)
                  .def("GetPartsys", &lua::GetPartsys)
                  .def("TriggerParticles", &lua::TriggerParticles)
                  .def("ClearParticles", &lua::ClearParticles)];
    part2d::Part2D::RegisterScriptClass(L);
}

}  // namespace ui
