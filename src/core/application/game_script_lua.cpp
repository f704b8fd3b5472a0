// The engine's global Lua functions.
#include "core/application/game_script.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

void RegisterEngineLua(lua_State* L) {
    using namespace luabind;
    module(L)[def("ResetFonts", &script::ResetFonts), def("SetLocale", &script::SetLocale),
              def("CreateFont", &script::CreateFont), def("ResizeFont", &script::ResizeFont),
              def("SetFontBorder", &script::SetFontBorder),
              def("SetFontColorMask", &script::SetFontColorMask),
              def("HardQuitGame", &script::HardQuitGame)];
}
