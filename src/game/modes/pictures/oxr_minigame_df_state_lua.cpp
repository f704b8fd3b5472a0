// Lua class "OXRMinigameDFState" and its getter.
#include "game/modes/pictures/oxr_minigame_df_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// luabind needs the base class OXRMinigameState registered in L before this runs. Scripts then
// fetch the state through the getter and call ShowHint on it.
void RegisterOXRMinigameDFStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigameDFState, OXRMinigameState>("OXRMinigameDFState")
                  .def("ShowHint", &OXRMinigameDFState::ShowHint),
              def("GetStateMinigameDF", &GetStateMinigameDF)];
}

}  // namespace oxr
