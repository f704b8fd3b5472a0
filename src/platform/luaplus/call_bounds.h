// Internal: what the gate does with a call of a listed binding before it runs (its Bounds in the
// allow-list): every argument checked against its rule where it is taken (a number out of its
// range, a name that is a path, a script too long refuse the run; a text is cut), the calls of
// the run and the things alive counted, and the work and the memory kept charged to the run.
#pragma once

#include <lua.hpp>

namespace luaplus {
struct AllowedName;
}

namespace luaplus::detail {

// For the call hook of a binding: its `nargs` arguments are at 1..nargs. Raises (the run
// refused or stopped) when the call may not run.
void BoundCall(lua_State* L, const AllowedName& entry, int nargs);

}  // namespace luaplus::detail
