// Internal: library functions installed on every luaplus state.
#pragma once

#include <lua.hpp>

namespace luaplus::detail {

// Lua 5.1 names dropped by 5.2 (table.getn, math.mod, string.gfind, getfenv, setfenv, unpack).
void OpenCompat51(lua_State* L);

// string.pack, string.unpack, io.readall, io.writeall.
void OpenExtensionLibs(lua_State* L);

// pcall/xpcall that report caught errors, and load/loadstring/loadfile that translate the
// language extensions.
void OpenReportingBase(lua_State* L);

// Pushes a readable text for the error value at `index` (strings and numbers as text, other
// values described by type).
void PushErrorText(lua_State* L, int index);

}  // namespace luaplus::detail
