// The save functions of the game's scripts.
#include "game/data/oxr_save.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterSaveScriptFunctions(lua_State* L) {
    using namespace luabind;
    // With no name passed, module puts the functions among the script globals, so data scripts
    // call them bare. The quoted names are what those scripts rely on; renaming one breaks its
    // callers.
    module(
        L)[def("GetShopUpgrade", &GetShopUpgrade), def("SetShopUpgrade", &SetShopUpgrade),
           def("GetCurrentSlot", &GetCurrentSlot), def("GetCurrentLoc", &GetCurrentLoc),
           def("SetStarToCurrent", &SetStarToCurrent), def("GetStar", &GetStar),
           def("SetStar", &SetStar), def("LockLocation", &LockLocation),
           def("UnlockLocation", &UnlockLocation), def("SetInt", &SetInt), def("GetInt", &GetInt)];
}

}  // namespace oxr
