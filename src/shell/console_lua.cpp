// Lua class "Console" (method "do") and the global "GetConsole".
#include "shell/console.h"

#include "platform/luaplus/luabind_api.h"

namespace console {

namespace {

// A string run by a script is run as the program's own strings are, whoever called.
int DoFromScript(Console& console, const std::string& lua) {
    return console.Do(lua, "a script, through the console");
}

}  // namespace

void Console::RegisterLua(lua_State* L) {
    using namespace luabind;
    module(
        L)[class_<Console>("Console").def("do", &DoFromScript), def("GetConsole", &::GetConsole)];
}

}  // namespace console
