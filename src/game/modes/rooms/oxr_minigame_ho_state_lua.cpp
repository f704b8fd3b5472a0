// Lua class "OXRMinigameHOState" and its getter.
#include "game/modes/rooms/oxr_minigame_ho_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Registers the state in Lua's global scope; luabind needs its base class OXRMinigameState
// registered first, and the getter hands scripts the state.
void RegisterOXRMinigameHOStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigameHOState, OXRMinigameState>("OXRMinigameHOState")
                  .def("ShowHint", &OXRMinigameHOState::ShowHint),
              def("GetStateMinigameHO", &GetStateMinigameHO)];
}

}  // namespace oxr
