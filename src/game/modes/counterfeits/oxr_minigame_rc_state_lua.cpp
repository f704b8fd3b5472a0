// Lua class "OXRMinigameRCState" and its getter.
#include "game/modes/counterfeits/oxr_minigame_rc_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRMinigameRCStateLua(lua_State* L) {
    using namespace luabind;
    // Naming OXRMinigameCFState as the base lets scripts pass this state where a pairs state is
    // expected; this ShowHint entry takes precedence over the inherited one.
    module(L)[class_<OXRMinigameRCState, OXRMinigameCFState>("OXRMinigameRCState")
                  .def("ShowHint", &OXRMinigameRCState::ShowHint),
              def("GetStateMinigameRC", &GetStateMinigameRC)];
}

}  // namespace oxr
