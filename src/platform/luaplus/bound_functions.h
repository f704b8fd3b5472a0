// Internal: the binding library's function object behind a bound function, for the call gates
// (data_gate.cpp, live_objects.cpp): what names a call and, for data, finds its entry of the
// list.
#pragma once

#include "platform/luaplus/luabind_api.h"

namespace luaplus::detail {

// The function object of the luabind function at `index`, or null for any other value.
inline const luabind::detail::function_object* FunctionObjectAt(lua_State* L, int index) {
    if (!lua_iscfunction(L, index) || !luabind::detail::is_luabind_function(L, index))
        return nullptr;
    if (!lua_getupvalue(L, index, 1)) return nullptr;
    const void* impl = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return impl ? *static_cast<const luabind::detail::function_object* const*>(impl) : nullptr;
}

}  // namespace luaplus::detail
