// Lua class "OXRCutSceneState" and its getter.
#include "game/states/oxr_cutscene_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRCutSceneStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRCutSceneState>("OXRCutSceneState")
                  .def("Reset", &OXRCutSceneState::Reset)
                  .def("SetStartPage", &OXRCutSceneState::SetStartPage)
                  .def("SetPage", &OXRCutSceneState::SetPage)
                  .def("NextPage", &OXRCutSceneState::NextPage)
                  .def("PrevPage", &OXRCutSceneState::PrevPage)
                  .def("EndScene", &OXRCutSceneState::EndScene),
              def("GetCutSceneState", &GetCutSceneState)];
}

}  // namespace oxr
