// Lua class "OXRMinigameRMState" and its getter.
#include "game/modes/rooms/oxr_minigame_rm_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRMinigameRMStateLua(lua_State* L) {
    using namespace luabind;
    // Naming OXRMinigameState as the base lets Lua use what that class exposes on this object, so
    // luabind needs the base registered before this runs.
    module(L)[class_<OXRMinigameRMState, OXRMinigameState>("OXRMinigameRMState")
                  .def("ShowHint", &OXRMinigameRMState::ShowHint)
                  .def("ResetCustomer", &OXRMinigameRMState::ResetCustomer),
              def("GetStateMinigameRM", &GetStateMinigameRM)];
}

}  // namespace oxr
