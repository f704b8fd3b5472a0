// Lua class "OXRMenuState" and its getter.
#include "game/states/oxr_menu_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRMenuStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMenuState>("OXRMenuState")
                  .def("Play", &OXRMenuState::Play)
                  .def("ShowPlayers", &OXRMenuState::ShowPlayers)
                  .def("ShowSettings", &OXRMenuState::ShowSettings),
              def("GetStateMenu", &GetStateMenu)];
}

}  // namespace oxr
