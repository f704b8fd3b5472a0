// Lua class "OXRShopState" and its getter.
#include "game/states/oxr_shop_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRShopStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRShopState>("OXRShopState")
                  .def("PlayNext", &OXRShopState::PlayNext)
                  .def("PopHelp", &OXRShopState::PopHelp)
                  .def("QueueRefreshRoom", &OXRShopState::QueueRefreshRoom),
              def("GetStateShop", &GetStateShop)];
}

}  // namespace oxr
