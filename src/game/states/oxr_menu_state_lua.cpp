// Lua class "OXRMenuState" and its getter.
#include "game/states/oxr_menu_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Registers no constructor, so a script cannot make a menu: it takes the one GetStateMenu returns
// and calls the methods on that, as in GetStateMenu():StartGame().
void RegisterOXRMenuStateLua(lua_State* L) {
    using namespace luabind;
    // Scripts find a method by its quoted name at run time, so that string must stay when the C++
    // method is renamed. The button handlers are not registered, and no base class is named here.
    module(L)[class_<OXRMenuState>("OXRMenuState")
                  .def("ShowProfile", &OXRMenuState::ShowProfile)
                  .def("HideProfile", &OXRMenuState::HideProfile)
                  .def("ShowSettings", &OXRMenuState::ShowSettings)
                  .def("HideSettings", &OXRMenuState::HideSettings)
                  .def("ShowCreateProfile", &OXRMenuState::ShowCreateProfile)
                  .def("HideCreateProfile", &OXRMenuState::HideCreateProfile)
                  .def("CreateProfile", &OXRMenuState::CreateProfile)
                  .def("ChooseProfile", &OXRMenuState::ChooseProfile)
                  .def("DeleteProfile", &OXRMenuState::DeleteProfile)
                  .def("UpdateMenuText", &OXRMenuState::UpdateMenuText)
                  .def("QuitGameFromMenu", &OXRMenuState::QuitGameFromMenu)
                  .def("ToggleFullScreen", &OXRMenuState::ToggleFullScreen)
                  .def("StartGame", &OXRMenuState::StartGame)
                  .def("IsShowingPopup", &OXRMenuState::IsShowingPopup),
              def("GetStateMenu", &GetStateMenu)];
}

}  // namespace oxr
