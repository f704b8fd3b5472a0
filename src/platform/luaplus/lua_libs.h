// Internal: library functions installed on every luaplus state.
#pragma once

#include <lua.hpp>

namespace luaplus::detail {

// What each library gets beyond the standard one, added to the globals of `L` right after the
// library itself:
//  - base: getfenv, setfenv and unpack (Lua 5.1 names), pcall/xpcall that report caught errors,
//    and load/loadstring/loadfile that translate the language extensions;
//  - table.getn; math.mod; string.gfind, string.pack, string.unpack; io.readall, io.writeall.
void OpenBaseExtras(lua_State* L);
void OpenTableExtras(lua_State* L);
void OpenMathExtras(lua_State* L);
void OpenStringExtras(lua_State* L);
void OpenIoExtras(lua_State* L);

// Pushes a readable text for the error value at `index` (strings and numbers as text, other
// values described by type).
void PushErrorText(lua_State* L, int index);

}  // namespace luaplus::detail
