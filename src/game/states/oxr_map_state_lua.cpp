// Lua class "OXRMapState" and its getter.
#include "game/states/oxr_map_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRMapStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMapState>("OXRMapState"), def("GetStateMap", &GetStateMap)];
}

}  // namespace oxr
