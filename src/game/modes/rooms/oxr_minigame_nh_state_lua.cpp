// Lua class "OXRMinigameNHState" and its getter.
#include "game/modes/rooms/oxr_minigame_nh_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Registers the state in Lua's global scope; luabind needs its base class OXRMinigameState
// registered first, and the getter hands scripts the state.
void RegisterOXRMinigameNHStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigameNHState, OXRMinigameState>("OXRMinigameNHState")
                  .def("ShowHint", &OXRMinigameNHState::ShowHint),
              def("GetStateMinigameNH", &GetStateMinigameNH)];
}

}  // namespace oxr
