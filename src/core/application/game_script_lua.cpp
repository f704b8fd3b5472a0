// The engine's global Lua functions.
#include "core/application/game_script.h"

#include "core/math_types.h"
#include "gameflow/game_flow_manager.h"
#include "scene/scene_register.h"
#include "uikit/ui_lua.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

// The state must already have been through luabind::open, which module() relies on. Since
// module(L) is given no name, the functions land in Lua's global table, and a script calls
// ResetFonts(file, language) without a prefix.
void RegisterEngineLua(lua_State* L) {
    using namespace luabind;
    math::RegisterLua(L);
    module(L)[def("ResetFonts", &script::ResetFonts), def("SetLocale", &script::SetLocale),
              def("CreateFont", &script::CreateFont), def("ResizeFont", &script::ResizeFont),
              def("SetFontBorder", &script::SetFontBorder),
              def("SetFontColorMask", &script::SetFontColorMask),
              def("HardQuitGame", &script::HardQuitGame)];
    ui::RegisterUILua(L);
    scene::RegisterSceneLua(L);
    gameflow::RegisterGameFlowLua(L);
}
