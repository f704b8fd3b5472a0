// Internal: what typed commands get of data's values (typed_views.cpp). They use the state's own
// globals and reach what data defined through them (the console's QuitGame): a function of
// data's comes to them as a function that runs it as data (the runner set by
// luaplus::SetDataCallRunner), a table as a view that does the same for what is read from it, a
// coroutine not at all. So data's code runs under the data rules whoever calls it.
#pragma once

#include <lua.hpp>

namespace luaplus::detail {

// What runs a function of data's for a typed command (luaplus::SetDataCallRunner).
void SetDataCallRunner(int (*runner)(lua_State* L, int nargs, const char* name));

namespace env {

// __index of the state's globals while the environment is made: what data defined, as typed
// commands get it.
int TypedIndex(lua_State* L);

}  // namespace env

}  // namespace luaplus::detail
