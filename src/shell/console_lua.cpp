// Lua class "Console" (method "do") and the global "GetConsole".
#define BOOST_BIND_GLOBAL_PLACEHOLDERS  // luabind includes the old boost::bind
#include "shell/console.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace console {

void Console::RegisterLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<Console>("Console").def("do", &Console::Do), def("GetConsole", &::GetConsole)];
}

}  // namespace console
