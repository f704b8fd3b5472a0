// Lua: GetStateGame.
#include "game/modes/oxr_minigame_state.h"
#include "game/oxr_states.h"
#include "gameflow/game_flow_manager.h"
#include "platform/luaplus/luabind_api.h"

namespace oxr {

namespace {

// No state is registered under "game": scripts asking for it get nil.
OXRMinigameState* GetStateGame() { return gameflow::FindState<OXRMinigameState>("game"); }

}  // namespace

void RegisterGetStateGameLua(lua_State* L) {
    using namespace luabind;
    module(L)[def("GetStateGame", &GetStateGame)];
}

}  // namespace oxr
