// Internal: the registry keys and small helpers the data environment's files share
// (data_environment.cpp, typed_views.cpp, data_gate.cpp, bound_objects.cpp).
//
// Note for every lua_CFunction of these files: a Lua error unwinds with longjmp, so no C++
// object with a destructor may be alive where one can be raised.
#pragma once

#include <string_view>

#include <lua.hpp>

// Named: the library builds its files together, where anonymous namespaces would meet.
namespace luaplus::detail::env {

// Registry keys of a full state's environment, each made once with it.
extern const char kProxyKey;        // the scripts' globals: always empty
extern const char kFrozenKey;       // the list's values
extern const char kOwnKey;          // what data assigned
extern const char kBackingKey;      // protected table (the proxy, a library's) -> what it shows
extern const char kLibNameKey;      // a library's protected table -> its name
extern const char kMadeKey;         // true once the environment is made
extern const char kGateKey;         // a binding's function object -> its entry, or its name
extern const char kGateListKey;     // the list the gate was made from
extern const char kViewsKey;        // data's function or table -> what typed commands get for it
extern const char kRealGlobalsKey;  // the state's globals while the environment stands in
extern const char kStringIndexKey;  // the string metatable's __index meanwhile
extern const char kEnteredKey;

inline void Push(lua_State* L, const char& key) { lua_rawgetp(L, LUA_REGISTRYINDEX, &key); }
inline void Store(lua_State* L, const char& key) { lua_rawsetp(L, LUA_REGISTRYINDEX, &key); }

inline bool IsString(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }

inline std::string_view StringAt(lua_State* L, int index) {
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string_view(s, len);
}

// Refuses the run with `format` (one %s: `name`).
[[noreturn]] void Refuse(lua_State* L, const char* format, const char* name);

// __index of the state's globals while the environment is made: what data defined, as typed
// commands get it (typed_views.cpp).
int TypedIndex(lua_State* L);

}  // namespace luaplus::detail::env
