// Lua class "OXRMinigameCFState" and its getter.
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRMinigameCFStateLua(lua_State* L) {
    using namespace luabind;
    // ShowHint is virtual, so a script calling it through this binding on a derived state runs
    // that state's override.
    module(L)[class_<OXRMinigameCFState, OXRMinigameState>("OXRMinigameCFState")
                  .def("ShowHint", &OXRMinigameCFState::ShowHint),
              def("GetStateMinigameCF", &GetStateMinigameCF)];
}

}  // namespace oxr
