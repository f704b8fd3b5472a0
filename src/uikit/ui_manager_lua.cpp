// Lua class "UIManager" and the global "GetUIMan".
#include "platform/luaplus/luabind_api.h"

#include "uikit/ui_lua.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace ui {
namespace {

void SavePanel(UIManager& m, UIWidget* w, const std::string& file) { m.SavePanel(w, file); }
void ExecuteScript(UIManager& m, const std::string& lua) {
    m.ExecuteScript(lua, "a script, through the UI manager");
}

}  // namespace

void RegisterManagerLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIManager>("UIManager")
                  .def("AddPanel", &UIManager::AddPanel)
                  .def("GetWidget", &UIManager::GetWidget)
                  .def("GetPanel", &UIManager::GetPanel)
                  .def("GetFocus", &UIManager::GetFocus)
                  .def("SetFocus", &UIManager::SetFocus)
                  .def("SetEditWidget", &UIManager::SetEditWidget)
                  .def("GetDragTarget", &UIManager::GetDragTarget)
                  .def("ExecuteScript", &ExecuteScript)
                  .def("SavePanel", &SavePanel)
                  .def("PushPanelToFront", &UIManager::PushPanelToFront)
                  .def("PushPanelToBack", &UIManager::PushPanelToBack)
                  .def("RefreshActive", &UIManager::RefreshActive)
                  .def("ClearEditWidget", &UIManager::ClearEditWidget)
                  .def("ForceLeftAlign", &UIManager::ForceLeftAlign)
                  .def("AddReplaceWord", &UIManager::AddReplaceWord)
                  .def("HasActiveAnimation", &UIManager::HasActiveAnimation)
                  .def("EnableInput", &UIManager::EnableInput),
              def("GetUIMan", &::GetUIMan)];
}

}  // namespace ui
