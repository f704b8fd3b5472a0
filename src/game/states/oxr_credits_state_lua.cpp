// Lua class "OXRCreditsState" and its getter.
#include "game/states/oxr_credits_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRCreditsStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRCreditsState, OXRMenuState>("OXRCreditsState"),
              def("GetStateCredits", &GetStateCredits)];
}

}  // namespace oxr
