// Lua class "OXRMapState" and its getter.
#include "game/states/oxr_map_state.h"

#include "platform/luaplus/luabind_api.h"

namespace oxr {

// Exposes the map state's radial-menu, lock and minigame calls to Lua through luabind. No
// constructor is bound, so scripts cannot create the state: they obtain it from GetStateMap, whose
// null pointer reaches Lua as nil and must be tested.
void RegisterOXRMapStateLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<OXRMapState>("OXRMapState")
                  .def("ShowRadialMenu", &OXRMapState::ShowRadialMenu)
                  .def("DoShowRadialMenu", &OXRMapState::DoShowRadialMenu)
                  .def("SetRadialLabel", &OXRMapState::SetRadialLabel)
                  .def("HideRadialMenu", &OXRMapState::HideRadialMenu)
                  .def("RefreshLocks", &OXRMapState::RefreshLocks)
                  .def("StartMinigame", &OXRMapState::StartMinigame)
                  .def("QueueMinigame", &OXRMapState::QueueMinigame),
              def("GetStateMap", &GetStateMap)];
}

}  // namespace oxr
