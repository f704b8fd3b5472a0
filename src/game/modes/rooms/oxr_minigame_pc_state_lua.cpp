// Lua class "OXRMinigamePCState" and its getter.
#include "game/modes/rooms/oxr_minigame_pc_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Registers the state and its NextClue in Lua's global scope; luabind needs the base class
// OXRMinigameState registered first, and the getter hands scripts the state.
void RegisterOXRMinigamePCStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigamePCState, OXRMinigameState>("OXRMinigamePCState")
                  .def("ShowHint", &OXRMinigamePCState::ShowHint)
                  .def("NextClue", &OXRMinigamePCState::NextClue),
              def("GetStateMinigamePC", &GetStateMinigamePC)];
}

}  // namespace oxr
