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

// string.pack(fmt, ...) and string.unpack(fmt, s [, pos]) (lua_string_pack.cpp).
int StringPack(lua_State* L);
int StringUnpack(lua_State* L);

// For data states (lazy_globals.h): pushes a function that refuses the run calling it
// ("<name> is not available to data files", RefuseRun), standing in for a function taken away.
void PushForbidden(lua_State* L, const char* name);
// string.rep whose work is the length of its result: no loop for an empty result, and the whole
// result asked of the allocator before anything is copied (so a memory budget refuses it at
// once). Counts past the int range are taken as they are, not wrapped.
int BoundedRep(lua_State* L);

// A readable text for the error value at `index`: a string as it is, a number written into
// `buffer`, other values described by type there. Allocates nothing, so it cannot raise.
const char* ErrorText(lua_State* L, int index, char (&buffer)[64]);

// Wraps the functions of the standard libraries whose work grows with their arguments in the
// table of globals at `globals` (and its library tables) by ones that charge that work to the
// run's budget first (ChargeRun), and replaces table.sort and table.maxn by versions that charge
// as they go: on every state, right after a group of libraries opens.
void MeterLibraries(lua_State* L, int globals);

}  // namespace luaplus::detail
