// Lua class "Console" (method "do") and the global "GetConsole".
#include "shell/console.h"

#include "platform/luaplus/luabind_api.h"

namespace console {

void Console::RegisterLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<Console>("Console").def("do", &Console::Do), def("GetConsole", &::GetConsole)];
}

}  // namespace console
