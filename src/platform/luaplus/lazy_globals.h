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
#include <vector>

#include <lua.hpp>

namespace luaplus::detail {

// Installs the lazy globals on a new state (call once, before anything else runs on it).
//
// A data state (`dataOnly`) gets only the library functions of the state's allow-list
// (data_allowed.h): a function off it that a script calls refuses its run ("<name> is not
// available to data files"); no io, package (require, module), debug or luabind globals
// (luabind still opens for native code). string.rep's work is its result's length (BoundedRep).
void InstallLazyGlobals(lua_State* L, bool dataOnly = false);

// The following return false, with the error message on the stack, when opening failed.

// Opens every group not open yet and removes the lazy metatable: afterwards the state is what
// opening everything at creation would have made it.
bool OpenAllGroups(lua_State* L);

// Opens luabind (and with it its globals) unless it is open already.
bool OpenBindings(lua_State* L);

// Opens the group that defines the global `name`, if any (for raw reads of globals from C++).
bool OpenGroupOf(lua_State* L, std::string_view name);

// Whether `L` is a state made by luaplus; a data state (Options::dataOnly).
bool IsLuaplusState(lua_State* L);

// The global names the standard libraries (and luabind) define, in order; closedToData for those
// data never has (io, package, debug and their globals, luabind's).
struct LibraryName {
    std::string_view name;
    bool closedToData;
};
const std::vector<LibraryName>& LibraryNames();
bool IsLibraryName(std::string_view name);

}  // namespace luaplus::detail
