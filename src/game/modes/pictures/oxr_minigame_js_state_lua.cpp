// Lua class "OXRMinigameJSState" and its getter.
#include "game/modes/pictures/oxr_minigame_js_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// The continue button's script calls GetStateMinigameJS():QueueEndGame() by these exact names, so
// renaming either one here means changing kContinueScript too, or the press cannot end the game.
void RegisterOXRMinigameJSStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigameJSState, OXRMinigameState>("OXRMinigameJSState")
                  .def("ShowHint", &OXRMinigameJSState::ShowHint)
                  .def("QueueEndGame", &OXRMinigameJSState::QueueEndGame),
              def("GetStateMinigameJS", &GetStateMinigameJS)];
}

}  // namespace oxr
