// Lua class "UIManager" and the global "GetUIMan".
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/track_live_objects.h"

#include "uikit/ui_lua.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace ui {
namespace {

// Widgets go to scripts as handles: one freed no longer reaches anything.
using HeldWidget = luaplus::Held<UIWidget>;
// Takes the manager as its first argument so that luabind can bind it as a method: the object
// before the colon in a script's call arrives as m. The widget is wrapped in a handle before Lua
// sees it.
HeldWidget AddPanel(UIManager& m, const std::string& file) {
    return HeldWidget::Of(m.AddPanel(file));
}
HeldWidget GetWidget(UIManager& m, const std::string& name) {
    return HeldWidget::Of(m.GetWidget(name));
}
HeldWidget GetPanel(UIManager& m, const std::string& name) {
    return HeldWidget::Of(m.GetPanel(name));
}
HeldWidget GetFocus(UIManager& m) { return HeldWidget::Of(m.GetFocus()); }
HeldWidget GetDragTarget(UIManager& m) { return HeldWidget::Of(m.GetDragTarget()); }
void SavePanel(UIManager& m, UIWidget* w, const std::string& file) { m.SavePanel(w, file); }
// Adds the origin text that the manager's ExecuteScript takes, so a script passes only the Lua
// source.
void ExecuteScript(UIManager& m, const std::string& lua) {
    m.ExecuteScript(lua, "a script, through the UI manager");
}

}  // namespace

// Needs a state already opened for luabind, and must run before a script uses these names. No
// constructor is bound, so scripts cannot create a manager and get the existing one from GetUIMan.
// Getters that return widgets must be bound through the wrappers above; binding the member
// directly would bypass the handle.
void RegisterManagerLua(lua_State* L) {
    using namespace luabind;
    // module(L) is given no name, so both the class and GetUIMan land in Lua's global table.
    module(L)[class_<UIManager>("UIManager")
                  .def("AddPanel", &AddPanel)
                  .def("GetWidget", &GetWidget)
                  .def("GetPanel", &GetPanel)
                  .def("GetFocus", &GetFocus)
                  .def("SetFocus", &UIManager::SetFocus)
                  .def("SetEditWidget", &UIManager::SetEditWidget)
                  .def("GetDragTarget", &GetDragTarget)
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
