// Internal: the data environment of a full state, built from the allow-list (data_allowed.h).
//
// Scripts that come with the data run on the engine's full state (the one the bindings live
// on) in an environment of their own, made of three tables:
//  - the proxy: what the scripts see as their globals (_G, _ENV of their chunks); always empty;
//  - the list's values, frozen: the library functions data states have (each library a
//    read-only table), the maker's print, LOG, _ALERT and dofile, and the engine bindings on the
//    list, each taken from the state once, when first read; never handed to a script as a table;
//  - data's own: every global a script assigns, kept for the program's run.
// A name reads from the list, then from data's own; a global of the state that is on neither
// is refused ("<name> is not available to data files"), and the names of the libraries data
// has not (io, package, debug, require, module, class) read as nil. Nothing falls through to the
// state's globals. Assigning a name of the list (also by rawset, also to a library's table) is
// refused: no script changes what a later lookup or a later script gets.
//
// Calls are gated while a data run lasts (data_gate.h); typed commands get data's values as
// views that run data's code as data (typed_views.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

namespace luaplus::detail {

enum class DataEnvironment {
    kEntered,  // entered now: LeaveDataEnvironment puts the globals back
    kAlready,  // nothing to do: a data state, or entered already (a run inside a run)
    kFailed,   // not a state of ours, or it could not be made (reported)
};
// Puts the data environment in place of the state's globals: chunks compiled meanwhile (a run's
// own, dofile's) take it as their _ENV, and strings' methods are the data's string library.
DataEnvironment EnterDataEnvironment(lua_State* L);
void LeaveDataEnvironment(lua_State* L);
bool InDataEnvironment(lua_State* L);

// Pushes the state's own globals table (also while the data environment stands in).
void PushRealGlobals(lua_State* L);
// Pushes the global `name` as the engine reads it: the state's own, else what data defined.
void PushEngineGlobal(lua_State* L, std::string_view name);

}  // namespace luaplus::detail
