// Lua class "UIManager" and the global "GetUIMan".
#include "platform/luaplus/luabind_api.h"

#include "uikit/ui_lua.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace ui {
namespace {

UIWidget* AddPanel(UIManager& m, const std::string& file) { return m.AddPanel(file); }
UIWidget* GetWidget(UIManager& m, const std::string& name) { return m.GetWidget(name); }
UIWidget* GetPanel(UIManager& m, const std::string& name) { return m.GetPanel(name); }
UIWidget* GetFocus(UIManager& m) { return m.GetFocus(); }
void SetFocus(UIManager& m, UIWidget* w) { m.SetFocus(w); }
void SetEditWidget(UIManager& m, UIWidget* w) { m.SetEditWidget(w); }
UIWidget* GetDragTarget(UIManager& m) { return m.GetDragTarget(); }
void ExecuteScript(UIManager& m, const std::string& lua) { m.ExecuteScript(lua); }
void SavePanel(UIManager& m, UIWidget* w, const std::string& file) { m.SavePanel(w, file); }
void PushPanelToFront(UIManager& m, UIWidget* w) { m.PushPanelToFront(w); }
void PushPanelToBack(UIManager& m, UIWidget* w) { m.PushPanelToBack(w); }
void RefreshActive(UIManager& m) { m.RefreshActive(); }
void ClearEditWidget(UIManager& m) { m.ClearEditWidget(); }
void SetForceLeftAlign(UIManager& m, bool on) { m.ForceLeftAlign(on); }
void AddReplaceWord(UIManager& m, const std::string& word, const std::string& replacement) {
    m.AddReplaceWord(word, replacement);
}
bool HasActiveAnimation(UIManager& m) { return m.HasActiveAnimation(); }
void EnableInput(UIManager& m, bool on) { m.EnableInput(on); }

}  // namespace

void RegisterManagerLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIManager>("UIManager")
                  .def("AddPanel", &AddPanel)
                  .def("GetWidget", &GetWidget)
                  .def("GetPanel", &GetPanel)
                  .def("GetFocus", &GetFocus)
                  .def("SetFocus", &SetFocus)
                  .def("SetEditWidget", &SetEditWidget)
                  .def("GetDragTarget", &GetDragTarget)
                  .def("ExecuteScript", &ExecuteScript)
                  .def("SavePanel", &SavePanel)
                  .def("PushPanelToFront", &PushPanelToFront)
                  .def("PushPanelToBack", &PushPanelToBack)
                  .def("RefreshActive", &RefreshActive)
                  .def("ClearEditWidget", &ClearEditWidget)
                  .def("ForceLeftAlign", &SetForceLeftAlign)
                  .def("AddReplaceWord", &AddReplaceWord)
                  .def("HasActiveAnimation", &HasActiveAnimation)
                  .def("EnableInput", &EnableInput),
              def("GetUIMan", &::GetUIMan)];
}

}  // namespace ui
