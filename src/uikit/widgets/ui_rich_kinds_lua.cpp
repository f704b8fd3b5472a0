// Lua classes "DropDownWidget", "MultiLineWidget" and "GraphWidget". The drop-down has a class
// name of its own, so that no other kind's global class name is replaced.
#include "platform/luaplus/luabind_api.h"

#include "uikit/ui_lua.h"
#include "uikit/widgets/ui_dropdown.h"
#include "uikit/widgets/ui_graph.h"
#include "uikit/widgets/ui_multiline.h"

namespace ui {
namespace {

void SetCurrentOption(UIDropDown& w, int index) { w.SelectOption(index, false); }
void AddOption(UIDropDown& w, const std::string& text) { w.AddOption(text); }
// Colours come from Lua as numbers; 0xAARRGGBB does not fit a signed int.
void SetGraphFillColor(UIGraph& w, double argb) { w.SetGraphFillColor(uint32_t(argb)); }

}  // namespace

void RegisterRichKindsLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIDropDown, UIWidget>("DropDownWidget")
                  .def("GetSelected", &UIDropDown::GetSelected)
                  .def("GetSelectedText", &UIDropDown::GetSelectedText)
                  .def("SetCurrentOptionFromText", &UIDropDown::SetCurrentOptionFromText)
                  .def("GetOriginalSelectedText", &UIDropDown::GetOriginalSelectedText)
                  .def("IsOpen", &UIDropDown::GetOpen)
                  .def("SetOpen", &UIDropDown::SetOpen)
                  .def("AddOption", &AddOption)
                  .def("Clear", &UIDropDown::Clear)
                  .def("SetCurrentOption", &SetCurrentOption)];
    module(L)[class_<UIMultiLine, UIWidget>("MultiLineWidget")
                  .def("ScrollUp", &UIMultiLine::ScrollUp)
                  .def("ScrollDown", &UIMultiLine::ScrollDown)];
    module(L)[class_<UIGraph, UIWidget>("GraphWidget")
                  .def("SetGraphFillImage", &UIGraph::SetGraphFillImage)
                  .def("SetGraphFillColor", &SetGraphFillColor)
                  .def("RiseGraph", &UIGraph::RiseGraph)
                  .def("DropGraph", &UIGraph::DropGraph)];
}

}  // namespace ui
