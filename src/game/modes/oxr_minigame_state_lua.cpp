// Lua class "OXRMinigameState" and its getter.
#include "game/modes/oxr_minigame_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Must run before a script uses these names. The button scripts put together in C++ call
// GetStateMinigame, PopHelp and HideMinigameSummary as text, so a renamed binding fails only when
// the script runs, not when the code is built.
void RegisterOXRMinigameStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMinigameState>("OXRMinigameState")
                  .def("GetDataName", &OXRMinigameState::GetDataName)
                  .def("ShowPauseMenu", &OXRMinigameState::ShowPauseMenu)
                  .def("HidePauseMenu", &OXRMinigameState::HidePauseMenu)
                  .def("ShowMinigameSummary", &OXRMinigameState::ShowMinigameSummary)
                  .def("HideMinigameSummary", &OXRMinigameState::HideMinigameSummary)
                  .def("EndGame", &OXRMinigameState::EndGame)
                  .def("PopHelp", &OXRMinigameState::PopHelp),
              def("GetStateMinigame", &GetStateMinigame)];
}

}  // namespace oxr
