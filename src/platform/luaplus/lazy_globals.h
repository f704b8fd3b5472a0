// Internal: the standard libraries, the 5.1 compatibility functions, the extension libraries
// and luabind, opened on a state the first time something reaches for them.
//
// Most data files only build tables: opening every library for each file's fresh state cost
// more than running the file. A new state gets a metatable on its globals whose __index opens
// the group of a library name on first read; a script sees the same globals as on a state where
// everything was opened up front:
//  - a global the script assigns (or sets to nil) before its library opens stays the script's;
//  - string methods work at once (the string metatable opens the string library on first use);
//  - whatever could see the difference opens everything first and removes the metatable:
//    next/pairs/rawget/rawset/getmetatable/setmetatable on the globals, getmetatable on a
//    string, and the package and debug libraries (require, module, the registry).
#pragma once

#include <string_view>

#include <lua.hpp>

namespace luaplus::detail {

// Installs the lazy globals on a new state (call once, before anything else runs on it).
//
// A data state (`dataOnly`) gets only what tables of data need, and nothing a run's guard could
// not stop or that could run while the state closes:
//  - no metatables (getmetatable, setmetatable), so no finalizers; no collectgarbage, no load,
//    loadstring, loadfile, dofile (callers give their own), getfenv or setfenv;
//  - string without patterns (find, match, gmatch, gsub, gfind) or dump, and with a string.rep
//    whose work is its result's length (BoundedRep);
//  - os with clock, date, difftime and time only; no io, package (require, module), debug or
//    luabind globals (luabind still opens for native code).
// A removed function that a script calls refuses its run ("<name> is not available to data
// files"); the base, coroutine, table, math and bit32 libraries are whole.
void InstallLazyGlobals(lua_State* L, bool dataOnly = false);

// The following return false, with the error message on the stack, when opening failed.

// Opens every group not open yet and removes the lazy metatable: afterwards the state is what
// opening everything at creation would have made it.
bool OpenAllGroups(lua_State* L);

// Opens luabind (and with it its globals) unless it is open already.
bool OpenBindings(lua_State* L);

// Opens the group that defines the global `name`, if any (for raw reads of globals from C++).
bool OpenGroupOf(lua_State* L, std::string_view name);

// The data environment of a full state: what a data state has (the same restrictions, each
// library table a copy), over the state's own globals for every other name (the engine's
// bindings, what scripts defined); the libraries a data state never opens (io, package, debug)
// and luabind's globals read as nil. A global assigned there goes to the state's globals,
// unless it is a library's name: that stays in the environment. Its _G is itself. Made on
// first use and kept with the state.
//
// While it is entered, it stands in for the state's globals (every chunk compiled then, also
// by dofile, takes it as its _ENV) and its string table gives the strings' methods.
enum class DataEnvironment {
    kEntered,  // entered now: LeaveDataEnvironment puts the globals back
    kAlready,  // nothing to do: a data state, or entered already (a run inside a run)
    kFailed,   // not a state of ours, or it could not be made (reported)
};
DataEnvironment EnterDataEnvironment(lua_State* L);
void LeaveDataEnvironment(lua_State* L);
// Whether the data environment of a full state is entered.
bool InDataEnvironment(lua_State* L);

}  // namespace luaplus::detail
