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
// Calls are gated while a data run lasts (GateDataCall as the run's call gate): a binding of the
// engine off the list is refused where it is called, however it was reached (a method of an
// object a listed binding returned, pcall, a coroutine), and every call into the engine is
// charged and looks at the budget and the interrupt.
//
// Typed commands use the state's own globals, and reach what data defined through them (the
// console's QuitGame): a function of data's comes to them as a function that runs it as data
// (the runner set by luaplus::SetDataCallRunner), a table as a view that does the same for what
// is read from it, a coroutine not at all. So data's code runs under the data rules whoever calls
// it.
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

// What runs a function of data's for a typed command (luaplus::SetDataCallRunner).
void SetDataCallRunner(int (*runner)(lua_State* L, int nargs, const char* name));

// The call gate of data runs on a full state (RunLimits::call_gate).
void GateDataCall(lua_State* L, lua_Debug* ar);

// Pushes the state's own globals table (also while the data environment stands in).
void PushRealGlobals(lua_State* L);
// Pushes the global `name` as the engine reads it: the state's own, else what data defined.
void PushEngineGlobal(lua_State* L, std::string_view name);

// Every binding of the state by its name: "GetUIMan", "UIManager:GetPanel" (methods and
// properties of classes, with those of their bases), "Vec2" (a class).
std::vector<std::string> ListBindings(lua_State* L);

}  // namespace luaplus::detail
