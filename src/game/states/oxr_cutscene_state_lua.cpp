// Lua class "OXRCutSceneState", its getter and the getter of the editor over its scene.
#include "game/states/oxr_cutscene_state.h"

#include "core/editor_host.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

void RegisterOXRCutSceneStateLua(lua_State* L) {
    using namespace luabind;
    // The editor is handed to scripts as an opaque value (nil when none is open).
    module(L)[class_<editor::HostedEditor>("BGEditor"),
              class_<OXRCutSceneState>("OXRCutSceneState")
                  .def("Reset", &OXRCutSceneState::Reset)
                  .def("SetStartPage", &OXRCutSceneState::SetStartPage)
                  .def("SetPage", &OXRCutSceneState::SetPage)
                  .def("NextPage", &OXRCutSceneState::NextPage)
                  .def("PrevPage", &OXRCutSceneState::PrevPage)
                  .def("EndScene", &OXRCutSceneState::EndScene),
              def("GetCutSceneState", &GetCutSceneState),
              def("GetBGEditorFromCutScene", &GetBGEditorFromCutScene)];
}

}  // namespace oxr
