// Lua class "OXRMinigameState" and its getter.
#include "game/modes/oxr_minigame_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRMinigameStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigameState>("OXRMinigameState")
                  .def("GetDataName", &OXRMinigameState::GetDataName),
              def("GetStateMinigame", &GetStateMinigame)];
}

}  // namespace oxr
