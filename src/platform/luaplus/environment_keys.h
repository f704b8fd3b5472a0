// Internal: the registry keys and small helpers the files of the data run share
// (data_environment.cpp, typed_views.cpp, data_gate.cpp, bound_objects.cpp, lazy_globals.cpp).
//
// Note for every lua_CFunction of these files: a Lua error unwinds with longjmp, so no C++
// object with a destructor may be alive where one can be raised.
#pragma once

#include <string_view>

#include <lua.hpp>

// Named: the library builds its files together, where anonymous namespaces would meet.
namespace luaplus::detail::env {

// Registry keys, each made once with its state (defined here, one address for the program).
inline const char kDataStateKey = 0;  // true on a data state (everything on it runs as data)
// A full state's environment:
inline const char kProxyKey = 0;     // the scripts' globals: always empty
inline const char kFrozenKey = 0;    // the list's values
inline const char kOwnKey = 0;       // what data assigned
inline const char kBackingKey = 0;   // protected table (the proxy, a library's) -> what it shows
inline const char kLibNameKey = 0;   // a library's protected table -> its name
inline const char kMadeKey = 0;      // true once the environment is made
inline const char kGateKey = 0;      // a binding's function object -> its entry, or its name
inline const char kGateListKey = 0;  // the list the gate was made from
inline const char kViewsKey = 0;     // data's function or table -> what typed commands get for it
inline const char kRealGlobalsKey = 0;  // the state's globals while the environment stands in
inline const char kStringIndexKey = 0;  // the string metatable's __index meanwhile
inline const char kEnteredKey = 0;      // true while the environment stands in

inline void Push(lua_State* L, const char& key) { lua_rawgetp(L, LUA_REGISTRYINDEX, &key); }
inline void Store(lua_State* L, const char& key) { lua_rawsetp(L, LUA_REGISTRYINDEX, &key); }

inline bool IsString(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }

inline std::string_view StringAt(lua_State* L, int index) {
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string_view(s, len);
}

// Whether what runs on `L` now runs as data: a data state, or a full state in its data
// environment. The one predicate (luaplus::RunsAsData).
inline bool RunsAsData(lua_State* L) {
    Push(L, kDataStateKey);
    Push(L, kEnteredKey);
    const bool data = lua_toboolean(L, -1) || lua_toboolean(L, -2);
    lua_pop(L, 2);
    return data;
}

}  // namespace luaplus::detail::env
